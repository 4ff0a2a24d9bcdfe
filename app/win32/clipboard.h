// Plain text onto the clipboard as CF_UNICODETEXT with CRLF line ends, what Windows programs
// paste.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

// False when the clipboard stayed busy (another program holding it) or memory ran out.
bool copy_to_clipboard(HWND owner, const std::string& utf8_text);

}  // namespace win32
