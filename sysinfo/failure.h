// The reason a failure gives a person, whatever was thrown.
#pragma once

#include <exception>
#include <string>

namespace sysinfo {

// The reason a lack of memory gives.
inline constexpr const char* OUT_OF_MEMORY = "not enough memory";

// what() of a std::exception (OUT_OF_MEMORY for std::bad_alloc), else "unknown error".
// Without an argument: the exception being handled, so it is called from inside a catch block.
std::string failure_reason(const std::exception_ptr& failure = std::current_exception());

// A failure's text for a person: what happened and what they can do, then, on a line of its
// own, the code and the step that failed, for whoever helps them.
std::string with_support_code(const std::string& for_person, const std::string& code);

}  // namespace sysinfo
