// The command line of tovaro-report.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "views/view_table.h"

namespace report {

struct Options {
    enum class Mode { Text, Json, Html, Fleet, Help, Version };
    Mode mode = Mode::Text;
    // The views to print, each once, in the order first named; all four when none is named.
    std::vector<const views::ViewEntry*> views;
    // --from FILE: the machine recorded in FILE (a report's JSON) in place of this one.
    std::optional<std::string> from;
    // --output FILE: the output goes to FILE (output_file.h) in place of standard output.
    std::optional<std::string> output;
    // --fleet DIR [--format F] [--sort COLUMN]: one table of the machines recorded in DIR.
    std::string fleet;
    std::string format = "text";  // text, csv or html
    std::string sort = "host";    // a column id (fleet_columns.h)
    // --redact (with --json): the recording without what identifies the machine (redact.h).
    bool redact = false;
};

// A command line that cannot be used: one line naming the argument at fault.
struct UsageError {
    std::string message;
};

// `arguments` without the program name. --help and --version win over everything else that
// is valid; any unknown or malformed argument is an error, whatever else is given. "--" ends
// the options: what follows is no option (and, as the report takes no operands, an error).
std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments);

std::string help_text();
std::string version_text();

}  // namespace report
