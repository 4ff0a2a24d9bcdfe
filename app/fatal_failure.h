// The end of a window that failed where it cannot show the failure (out of memory in an event
// handler, say): one line on standard error and a status, whichever window and wherever.
#pragma once

#include <exception>

namespace shell {

// The status the program ends with after a fatal failure.
inline constexpr int FATAL_FAILURE_STATUS = 1;

// Writes "tovaro-ultimate-tool: REASON" (sysinfo::failure_reason, one line: "not enough memory"
// for std::bad_alloc) to standard error, the first time only: a failure that follows the first
// one while the program winds down adds nothing. Never throws, even without memory left.
// Returns FATAL_FAILURE_STATUS.
int report_fatal_failure(const std::exception_ptr& failure = std::current_exception()) noexcept;

// Whether report_fatal_failure has been called in this process.
bool fatal_failure_reported() noexcept;

}  // namespace shell
