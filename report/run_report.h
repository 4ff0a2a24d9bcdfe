// The whole report command short of the process: arguments in, output, messages and exit
// status out. Each platform's main hands it the machine to read.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"

namespace report {

// How the report opens a machine's facts: this computer's, or a recording's (--from).
struct MachineOpener {
    sysinfo::ConnectFunction connect;
    std::function<std::unique_ptr<sysinfo::OsFacts>()> os_facts;
    std::string platform;  // "linux" or "windows", as the recording names it
};

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_INCOMPLETE = 1;  // a source could not be opened, or no output
inline constexpr int EXIT_USAGE = 2;

struct Outcome {
    int status = EXIT_DONE;
    std::string out;  // for standard output
    std::string err;  // for standard error: whole lines, each starting "tovaro-report: ", each
                      // escaped to one line (views::one_line)
    // --output FILE: `out` (and the stream) go to FILE in place of standard output.
    std::optional<std::string> output_file;
    // Output too large to hold (a fleet's table), written piece by piece after `out`.
    std::function<void(class OutputWriter&)> stream;
};

// `machine` is this computer; --from replaces it with the recorded one.
Outcome run_report(const std::vector<std::string>& arguments, const MachineOpener& machine);

// UTC now, ISO 8601 to the second: "2026-12-18T23:20:05Z".
std::string utc_now();

// Writes an outcome to stdout (or its output file) and stderr (output.h, output_file.h), and
// gives the exit status: a failed write of the output turns a success into EXIT_INCOMPLETE, so
// a cut-off report never passes as complete.
int finish(const Outcome& outcome);

}  // namespace report
