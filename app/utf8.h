// Code points of UTF-8 text, for the few places the shell looks at single characters.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// A malformed or cut-off sequence gives U+FFFD for its first byte and goes on after it.
std::u32string decode_utf8(std::string_view text);

}  // namespace shell
