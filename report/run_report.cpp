#include "run_report.h"

#include <ctime>
#include <exception>

#include "facts_json.h"
#include "fleet_report.h"
#include "fleet_row.h"
#include "html_page.h"
#include "options.h"
#include "output.h"
#include "output_file.h"
#include "recording_check.h"
#include "redact.h"
#include "summary_json.h"
#include "sysinfo/connections.h"
#include "sysinfo/failure.h"
#include "sysinfo/read_scope.h"
#include "sysinfo/recorded/recording.h"
#include "sysinfo/recorded/recording_file.h"
#include "views/text.h"
#include "views_text.h"

namespace report {

namespace {

namespace rec = sysinfo::recorded;

constexpr const char* PREFIX = "tovaro-report: ";

// One line of standard error, whatever bytes a message holds.
std::string error_line(const std::string& message) {
    return PREFIX + views::one_line(message) + "\n";
}

// Who took a recording of this machine: now, its host name as recorded, this program.
rec::Taken taken_here(const rec::Recording& recording, const std::string& platform) {
    return rec::Taken{utc_now(), recorded_host(recording), platform, "tovaro-report",
                      TOVARO_VERSION};
}

// The machine a recording holds, answering as the live one did.
MachineOpener replayed(std::shared_ptr<const rec::Recording> recording) {
    MachineOpener machine;
    machine.connect = rec::replay_connect(recording);
    machine.os_facts = [recording] { return rec::replay_os_facts(recording); };
    machine.platform = recording->taken.platform;
    return machine;
}

// "tovaro Hardware & Driver information — LAPTOP-7Q2M, 2026-12-18 21:04 UTC": whose views
// and when, as the window titles a recording.
std::string page_title(const std::shared_ptr<const rec::Recording>& loaded, sysinfo::OsFacts* os) {
    std::string host = "unknown host", when = utc_now();
    if (loaded) {
        if (loaded->taken.host) host = *loaded->taken.host;
        when = loaded->taken.when;
    } else if (os) {
        try {
            host = os->host_name();
        } catch (const std::exception&) {
        }
    }
    return views::display_text(std::string("tovaro Hardware & Driver information \xE2\x80\x94 ") +
                               host + ", " + readable_utc(when));
}

Outcome run_unguarded(const std::vector<std::string>& arguments, const MachineOpener& live) {
    Outcome outcome;
    auto parsed = parse_options(arguments);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        outcome.status = EXIT_USAGE;
        outcome.err = error_line(error->message + " (see --help)");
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
    if (options.mode == Options::Mode::Fleet) {
        outcome = fleet_outcome(options);
        outcome.output_file = options.output;
        return outcome;
    }
    outcome.output_file = options.output;

    std::shared_ptr<const rec::Recording> loaded;
    if (options.from) {
        try {
            loaded = std::make_shared<const rec::Recording>(
                rec::load_recording(rec::path_of_utf8(*options.from)));
        } catch (const rec::RecordingError& e) {
            outcome.status = EXIT_USAGE;
            outcome.err = error_line(rec::refusal_message(*options.from, e));
            return outcome;
        }
    }
    // One reading of the machine for the whole report: its views and classes share the PCI
    // scan and the classes they all ask for (each window click opens its own scope instead),
    // and the summary of a recording and its driver view one list of drivers.
    const sysinfo::ReadScope reads;
    std::vector<std::string> warnings;
    // A file's summary is checked against the summary of its facts. Where the two are the same
    // bytes, --json writes the file's own text, held already (the facts taken again from the
    // replay have this very summary); else the stream makes the summary as it writes it. No
    // text of it is kept: for a file of many instances it is many times the file's size.
    std::shared_ptr<const std::string> summary;
    if (loaded) {
        std::optional<std::string> computed;
        if (loaded->file_summary) computed = summary_text(*loaded);
        if (const auto changed = changed_after_recording(*loaded, computed.value_or("")))
            warnings.push_back(*options.from + ": " + changed_recording_warning(*changed));
        if (options.mode == Options::Mode::Json && computed && *computed == *loaded->file_summary)
            summary = std::shared_ptr<const std::string>(loaded, &*loaded->file_summary);
    }
    const MachineOpener& machine = loaded ? replayed(loaded) : live;

    std::vector<std::string> problems;
    std::unique_ptr<sysinfo::OsFacts> os;
    std::optional<rec::Failure> os_error;
    try {
        os = machine.os_facts();
    } catch (...) {
        os_error = rec::current_failure();
        problems.push_back("the operating-system facts could not be opened: " + os_error->text);
    }

    if (options.mode == Options::Mode::Json) {
        rec::Recording recording = rec::take_recording(machine.connect, os.get(), os_error);
        recording.taken = loaded ? loaded->taken : taken_here(recording, machine.platform);
        // The host a file's facts give, whatever its `machine` says (the same in any file
        // this program wrote).
        recording.taken.host = recorded_host(recording);
        if (options.redact) {
            redact(recording);
            summary.reset();  // made again of the values as they are written
        }
        if (!recording.namespaces.empty() && recording.namespaces.front().error)
            problems.push_back(unopened_service_message(recording.namespaces.front().error->text));
        // Kept by the stream alone: its instances share the bodies of the file's.
        auto kept = std::make_shared<const rec::Recording>(std::move(recording));
        outcome.stream = [kept, summary = std::move(summary)](OutputWriter& out) {
            write_report(
                *kept, [&](std::string_view piece) { out.write(piece); },
                summary ? std::optional<std::string_view>(*summary) : std::nullopt);
        };
    } else {
        const sysinfo::OpenedConnections opened =
            sysinfo::open_guarded([&] { return sysinfo::open_connections(machine.connect); });
        // The views still run: each shows what it can without the default namespace.
        if (!opened.error.empty()) problems.push_back(unopened_service_message(opened.error));
        const sysinfo::NamespaceConnections& connections = opened.connections;
        const views::MachineAccess sources{connections.w.get(), connections.w_root.get(),
                                           connections.w_storage.get(), os.get()};
        if (options.mode == Options::Mode::Html)
            outcome.out = machine_page(page_title(loaded, os.get()), options.views, sources);
        else
            outcome.out = views_text(options.views, sources);
    }
    for (const auto& warning : warnings) outcome.err += error_line(warning);
    for (const auto& problem : problems) outcome.err += error_line(problem);
    if (!problems.empty()) outcome.status = EXIT_INCOMPLETE;
    return outcome;
}

}  // namespace

Outcome run_report(const std::vector<std::string>& arguments, const MachineOpener& machine) {
    try {
        return run_unguarded(arguments, machine);
    } catch (...) {
        // Nothing half-made goes out: a message and the status of an incomplete report.
        Outcome failed;
        failed.status = EXIT_INCOMPLETE;
        failed.err = error_line(sysinfo::failure_reason());
        return failed;
    }
}

std::string utc_now() {
    const std::time_t now = std::time(nullptr);
    char text[32] = "";
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", utc);
    return text;
}

int finish(const Outcome& outcome) {
    int status = outcome.status;
    std::string refused;
    // Nothing is written to a file when the report was refused (a bad command line): the file
    // the user named keeps what it had.
    if (status != EXIT_USAGE || !outcome.output_file) {
        OutputWriter out(outcome.output_file);
        out.write(outcome.out);
        try {
            if (outcome.stream) outcome.stream(out);
            refused = out.close();
        } catch (...) {
            // The file is not renamed into place: no half table passes for a whole one.
            refused = sysinfo::failure_reason();
        }
    }
    if (!refused.empty()) {
        write_stream(Stream::Err, error_line("the output could not be written: " + refused));
        if (status == EXIT_DONE) status = EXIT_INCOMPLETE;
    }
    write_stream(Stream::Err, outcome.err);
    return status;
}

}  // namespace report
