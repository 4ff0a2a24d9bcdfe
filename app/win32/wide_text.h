// UTF-8 inside the program, UTF-16 at the Win32 calls.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

// The system's message for an error code, without the trailing full stop and line end.
std::string error_message(unsigned long code);

}  // namespace win32
