/*
 * Turns a command line into an Outcome, the texts for both streams and an exit status, which
 * finish then writes. Arguments are parsed first, so a usage error, help or version ends the run
 * before the machine is asked for anything. Otherwise the operating-system facts are opened and
 * the report is made as JSON or as text. Failures to open a source are gathered as problems, which
 * go to the error text and mark the report incomplete.
 */
#include "run_report.h"

#include <exception>

#include "facts_json.h"
#include "options.h"
#include "output.h"
#include "report_views.h"
#include "sysinfo/connections.h"
#include "sysinfo/failure.h"

namespace report {

namespace {

constexpr const char* PREFIX = "tovaro-report: ";

Outcome run_unguarded(const std::vector<std::string>& arguments, const Machine& machine) {
    Outcome outcome;
    auto parsed = parse_options(arguments);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        outcome.status = EXIT_USAGE;
        outcome.err = PREFIX + error->message + " (see --help)\n";
        return outcome;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.mode == Options::Mode::Help) {
        outcome.out = help_text();
        return outcome;
    }
    if (options.mode == Options::Mode::Version) {
        outcome.out = version_text();
        return outcome;
    }

    std::vector<std::string> problems;
    std::unique_ptr<sysinfo::OsFacts> os;
    try {
        os = machine.os_facts();
    } catch (...) {
        // os stays null and the report goes on without it; the JSON report is handed this message
        // too.
        problems.push_back("the operating-system facts could not be opened: " +
                           sysinfo::failure_reason());
    }

    if (options.mode == Options::Mode::Json) {
        outcome.out = json_text(facts_json(machine.connect, os.get(), problems));
    } else {
        const sysinfo::OpenedConnections opened =
            sysinfo::open_guarded([&] { return sysinfo::open_connections(machine.connect); });
        // The views still run: each shows what it can without the default namespace.
        if (!opened.error.empty()) problems.push_back(unopened_service_message(opened.error));
        const sysinfo::Connections& connections = opened.connections;
        // Only raw pointers are passed on, so opened and os must outlive the views_text call.
        const views::Sources sources{connections.w.get(), connections.w_root.get(),
                                     connections.w_storage.get(), os.get()};
        outcome.out = views_text(options.views, sources);
    }
    for (const auto& problem : problems) outcome.err += PREFIX + problem + "\n";
    // The report in out is kept; the status alone tells a script that something could not be
    // opened.
    if (!problems.empty()) outcome.status = EXIT_INCOMPLETE;
    return outcome;
}

}  // namespace

Outcome run_report(const std::vector<std::string>& arguments, const Machine& machine) {
    try {
        return run_unguarded(arguments, machine);
    } catch (...) {
        // Nothing half-made goes out: a message and the status of an incomplete report.
        return Outcome{EXIT_INCOMPLETE, "", PREFIX + sysinfo::failure_reason() + "\n"};
    }
}

int finish(const Outcome& outcome) {
    int status = outcome.status;
    // An empty result means the text was written; otherwise it is the reason for the refusal.
    const std::string refused = write_stream(Stream::Out, outcome.out);
    if (!refused.empty()) {
        write_stream(Stream::Err,
                     std::string(PREFIX) + "the output could not be written: " + refused + "\n");
        // An earlier failure keeps its own status: EXIT_USAGE stays EXIT_USAGE, and only EXIT_DONE
        // gives way.
        if (status == EXIT_DONE) status = EXIT_INCOMPLETE;
    }
    write_stream(Stream::Err, outcome.err);
    return status;
}

}  // namespace report
