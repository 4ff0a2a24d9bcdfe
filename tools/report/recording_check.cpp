/*
 * Checks a recording against itself, comparing its stored summary with one computed afresh from
 * its facts and its machine host with its HostName fact, and words what differs as a warning.
 */
#include "recording_check.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "summary_json.h"
#include "views/text.h"

namespace report {

namespace rec = sysinfo::recorded;

namespace {

bool summary_differs(const rec::Recording& recording) {
    // A recording that carries no summary has nothing to contradict, so it does not count as
    // differing.
    if (!recording.file_summary) return false;
    using nlohmann::json;
    // Compared as values: the order of keys and the spelling of numbers are the file's own.
    const json in_file = json::parse(*recording.file_summary, nullptr, false);
    // Dumped and parsed back so both sides come from the same parser into the same type; the
    // replace handler keeps invalid UTF-8 from throwing.
    const json computed =
        json::parse(summary_json(recording).dump(-1, ' ', false, json::error_handler_t::replace),
                    nullptr, false);
    return in_file != computed;
}

}  // namespace

std::optional<std::string> recorded_host(const rec::Recording& recording) {
    // A HostName fact that failed, or that holds something other than text, counts as no host.
    if (const rec::Fact* host = recording.fact("HostName"); host && !host->error)
        if (auto* name = std::get_if<std::string>(&host->value)) return *name;
    return std::nullopt;
}

std::optional<std::string> changed_after_recording(const rec::Recording& recording) {
    std::vector<std::string> found;
    if (summary_differs(recording)) found.push_back("its summary does not match its facts");
    const std::optional<std::string> host = recorded_host(recording);
    if (recording.taken.host != host) found.push_back("machine.host is not its os.HostName");
    if (found.empty()) return std::nullopt;
    return views::join(found, "; ");
}

std::string changed_recording_warning(const std::string& what_differs) {
    return "warning: changed after it was recorded (" + what_differs +
           "): what is shown comes from its facts";
}

}  // namespace report
