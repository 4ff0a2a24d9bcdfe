#include "recorded_source.h"

#include <memory>

#include "recording_check.h"
#include "shell.h"
#include "sysinfo/failure.h"
#include "sysinfo/recorded/recording_file.h"
#include "views/text.h"

namespace shell {

namespace {

// "2026-12-18T21:04:17Z" as "2026-12-18 21:04 UTC"; anything else as it is.
std::string readable_time(const std::string& iso) {
    // Checks only the length and the two letters, not the digits; substr(11, 5) keeps "21:04" and
    // drops the seconds.
    if (iso.size() == 20 && iso[10] == 'T' && iso[19] == 'Z')
        return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
    return iso;
}

}  // namespace

std::string recorded_title(const sysinfo::recorded::Taken& taken) {
    const std::string host = taken.host ? *taken.host : std::string("unknown host");
    return views::display_line(std::string(WINDOW_TITLE) + " \xE2\x80\x94 " + host + ", " +
                               readable_time(taken.when));
}

Source recorded_source(std::string_view file) {
    namespace rec = sysinfo::recorded;
    std::shared_ptr<const rec::Recording> recording;
    try {
        recording =
            std::make_shared<const rec::Recording>(rec::load_recording(rec::path_of_utf8(file)));
    } catch (const std::exception&) {
        Source failed{[] { return OpenedMachine{}; }, WINDOW_TITLE, false};
        failed.failure =
            views::one_line(std::string(file)) + ": " + views::one_line(sysinfo::failure_reason());
        return failed;
    }
    // The title names the host the facts give: a file's own `machine.host` may differ.
    rec::Taken taken = recording->taken;
    taken.host = report::recorded_host(*recording);
    Source source{[recording] {
                      OpenedMachine machine;
                      try {
                          machine.os = rec::replay_os_facts(recording);
                      } catch (const std::exception&) {
                          // The views say so, as they did on the recorded machine.
                      }
                      machine.connections =
                          sysinfo::open_connections(rec::replay_connect(recording));
                      return machine;
                  },
                  recorded_title(taken), false};
    try {
        if (const auto changed = report::changed_after_recording(*recording))
            source.warning = views::one_line(std::string(file)) + ": " +
                             report::changed_recording_warning(*changed);
    } catch (const std::exception&) {
        // Not checked (out of memory): the views still show the facts alone.
    }
    return source;
}

}  // namespace shell
