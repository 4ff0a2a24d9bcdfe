// The reason a failure gives a person, whatever was thrown.
#pragma once

#include <exception>
#include <string>

namespace sysinfo {

// what() of a std::exception, else "unknown error". Without an argument: the exception being
// handled, so it is called from inside a catch block.
std::string failure_reason(const std::exception_ptr& failure = std::current_exception());

}  // namespace sysinfo
