#include "recording_check.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "summary_json.h"
#include "views/text.h"

namespace report {

namespace rec = sysinfo::recorded;

namespace {

// The values (keys among them) a JSON text holds, however it is spaced and its numbers spelled:
// two texts of one value hold as many (a key given twice, which this program never writes,
// counts twice).
std::size_t values_in(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            ++count;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '{' || c == '[') {
            ++count;
        } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
            ++count;
            while (i + 1 < text.size() &&
                   std::string_view("0123456789+-.eEtruefalsn").find(text[i + 1]) !=
                       std::string_view::npos)
                ++i;
        }
    }
    return count;
}

bool summary_differs(const rec::Recording& recording, std::string_view computed) {
    if (!recording.file_summary) return false;
    const std::string_view in_file = *recording.file_summary;
    if (in_file == computed) return false;
    // A summary of other values than the facts' is told by counting them, before a document of
    // either is built: a file's summary can hold millions of small values, each many times its
    // text's size as a document.
    if (values_in(in_file) != values_in(computed)) return true;
    using nlohmann::json;
    // Compared as values: the order of keys and the spelling of numbers are the file's own.
    return json::parse(in_file, nullptr, false) != json::parse(computed, nullptr, false);
}

}  // namespace

std::optional<std::string> recorded_host(const rec::Recording& recording) {
    if (const rec::Fact* host = recording.fact("HostName"); host && !host->error)
        if (auto* name = std::get_if<std::string>(&host->value)) return *name;
    return std::nullopt;
}

std::optional<std::string> changed_after_recording(const rec::Recording& recording) {
    // Written where a recording holds it, one level in, so that a file as this program wrote
    // it holds these very bytes.
    return changed_after_recording(recording,
                                   recording.file_summary ? summary_text(recording) : "");
}

std::optional<std::string> changed_after_recording(const rec::Recording& recording,
                                                   std::string_view summary) {
    std::vector<std::string> found;
    if (summary_differs(recording, summary))
        found.push_back("its summary does not match its facts");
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
