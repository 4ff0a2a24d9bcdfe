// A window's facts from a recording (a report's --json): the window shows the recorded
// machine, titled with whose it is and when it was taken, without the action rows (their
// buttons would open this computer's tools). A file that is no recording gives a source whose
// every view is one red card naming the file and the problem.
#pragma once

#include <string>
#include <string_view>

#include "controller.h"
#include "sysinfo/recorded/recording.h"

namespace shell {

// `file` is a UTF-8 file name (as given on the command line or dropped onto the window).
Source recorded_source(std::string_view file);

// "tovaro Hardware & Driver information — LAPTOP-7Q2M, 2026-12-18 21:04 UTC".
std::string recorded_title(const sysinfo::recorded::Taken& taken);

}  // namespace shell
