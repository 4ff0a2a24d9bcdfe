// Whether a recording is as the program wrote it. Replay reads only `machine`, `wmi` and `os`;
// a file's `summary` and `machine.host` are derived from those, and a file that was edited
// afterwards can hold others, which a script reading the file, or a person reading the
// window's title, would take for the machine's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sysinfo/recorded/recording.h"

namespace report {

// The host name a recording's facts give (os.HostName where it was read), as `machine.host`
// of a recording of them holds it.
std::optional<std::string> recorded_host(const sysinfo::recorded::Recording& recording);

// nullopt for a file whose summary (where it has one) is the summary of its facts and whose
// machine.host is its os.HostName; else what differs, for one line: "its summary does not
// match its facts; machine.host is not its os.HostName".
std::optional<std::string> changed_after_recording(const sysinfo::recorded::Recording& recording);
// The same, given the summary of its facts as summary_text writes it (made once where the
// caller reads it too).
std::optional<std::string> changed_after_recording(const sysinfo::recorded::Recording& recording,
                                                   std::string_view summary);

// The warning for such a file, without the file's name: "warning: changed after it was
// recorded (...): what is shown comes from its facts".
std::string changed_recording_warning(const std::string& what_differs);

}  // namespace report
