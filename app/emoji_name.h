// The file name of the compiled-in picture of an emoji (assets/emoji/<name>.png), which both
// windows draw in place of the colour-emoji font.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// "1f6e0" for "🛠️": the code point in lower-case hexadecimal of a text that is one character
// (variation selectors aside); empty for anything else.
std::string emoji_picture_name(std::string_view utf8);

}  // namespace shell
