/*
 * Forwards to views::valid_utf8, so report and views repair text alike.
 */
#include "utf8_text.h"

#include "views/text.h"

namespace report {

std::string valid_utf8(std::string_view text) { return views::valid_utf8(text); }

}  // namespace report
