// Text as valid UTF-8, for output that must be UTF-8 whatever bytes a provider handed over.
#pragma once

#include <string>
#include <string_view>

namespace report {

// Every byte that does not belong to a valid, shortest-form UTF-8 sequence of a scalar value
// becomes U+FFFD, one per byte: the same text the window puts on the clipboard, since Qt
// decodes broken UTF-8 that way. Valid text comes back unchanged.
std::string valid_utf8(std::string_view text);

}  // namespace report
