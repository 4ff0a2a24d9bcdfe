// An action-row button's text as both windows draw it: a leading emoji as a picture of its
// own, then the label.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct ButtonText {
    std::string icon;   // the leading emoji (with its variation selector), or empty
    std::string label;  // the rest, or the whole text when it has no leading emoji
};

// "💻 Windows info" gives {"💻", "Windows info"}; a first word with any letter, digit or
// ordinary punctuation in it is no picture: "A/B test" stays whole.
ButtonText split_button_text(std::string_view text);

}  // namespace shell
