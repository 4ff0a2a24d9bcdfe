// Making the program's font file usable by this process only (AddFontResourceExW, FR_PRIVATE).
#pragma once

#include <optional>
#include <string>

namespace win32 {

// Registers the file and checks that it provides shell::FONT_FAMILY. Gives nullopt on
// success, else the reason as a readable message.
std::optional<std::string> register_font(const std::wstring& path);

}  // namespace win32
