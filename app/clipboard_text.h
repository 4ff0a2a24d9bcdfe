// Text as it goes to the clipboard on Windows, where programs expect CRLF line ends.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Every line feed becomes CR LF; a CR LF already there stays as it is.
std::string with_crlf(std::string_view text);

}  // namespace shell
