// Text rules shared by the views: rounding, white space, lower case, values put into text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sysinfo/wmi.h"

namespace views {

inline constexpr std::string_view BULLET = "\xE2\x80\xA2 ";  // "• "
inline constexpr std::string_view SEPARATOR = "-----------------------------------";
inline constexpr std::string_view NONE_TEXT = "None";
inline constexpr std::string_view NOT_AVAILABLE = "N/A";

// numerator / denominator rounded to the nearest whole number, ties to the even one. Exact:
// no floating point is involved. `denominator` must not be 0.
std::uint64_t divide_round_half_even(std::uint64_t numerator, std::uint64_t denominator);

// sqrt(width^2 + height^2) / 2.54 (centimetres to inches) rounded to a tenth, ties to even on
// the exact value, in tenths: 34 x 19 gives 153. Sizes above 1,000,000 are refused (nullopt).
std::optional<std::uint64_t> diagonal_inch_tenths(std::uint64_t width_cm, std::uint64_t height_cm);
// The same from millimetres: 344 x 194 gives 155.
std::optional<std::uint64_t> diagonal_inch_tenths_mm(std::uint64_t width_mm,
                                                     std::uint64_t height_mm);

// "15.3" from 153.
std::string tenths_text(std::uint64_t tenths);

// Decodes one UTF-8 code point at text[pos] (pos < text.size()) into cp. Returns its length in
// bytes, or 0 when the bytes there are not a valid, shortest-form encoding of a scalar value
// (overlong forms, surrogates, values above U+10FFFF and cut-off sequences all give 0).
std::size_t decode_utf8(std::string_view text, std::size_t pos, char32_t& cp);

// The characters that change how the rest of a line reads without being seen: the line and
// paragraph separators U+2028 and U+2029, and the bidirectional controls (U+061C, U+200E,
// U+200F, U+202A-202E, U+2066-2069). Letters of right-to-left scripts are not among them.
bool is_hidden_control(char32_t cp);

// Text from outside (a command-line argument, a file name, a key in a recording, a failure's
// reason) made safe for one line of a message: every control character (C0, DEL, C1) becomes
// an escape ("\n", "\t", "\r", "\x1B", "\u0085"), so does every hidden control ("\u202E",
// "\u2028"), and every byte outside valid UTF-8 becomes "\xFF". Valid printable text,
// backslashes included, stays as it is. Every line either program writes to a terminal but
// the views' own text passes it.
std::string one_line(std::string_view text);

// Every byte that belongs to no valid, shortest-form UTF-8 sequence becomes U+FFFD, one per
// byte (the way Qt decodes broken UTF-8). Valid text comes back unchanged.
std::string valid_utf8(std::string_view text);
// Whether valid_utf8 would change `text` (a quick scan, nothing allocated).
bool needs_valid_utf8(std::string_view text);

// Text as the views show, copy and print it, whatever bytes a provider handed over: valid
// UTF-8 in which each byte that belongs to no valid sequence, each C0 control but tab and line
// feed, DEL, each C1 control (U+0080-009F, NEL among them) and each hidden control becomes
// U+FFFD. A device chooses its own strings, and an ESC or CSI in one must not reach a
// terminal. Other text comes back unchanged. Tab and line feed are the views' own layout.
std::string display_text(std::string_view text);
// Whether display_text would change `text` (a quick scan, nothing allocated).
bool needs_display_text(std::string_view text);

// A value from a provider as it goes into a view: display_text, and a line feed becomes
// U+FFFD too, so a value is never more than one line of a view. At either end of the value,
// the white space this would replace (a CR LF after a serial number) is dropped instead, as
// the views trim it.
std::string display_value(std::string_view text);
// Whether display_value would change `text` (a quick scan, nothing allocated).
bool needs_display_value(std::string_view text);

// A text that is one line on its own, such as a window's title: display_value, and a tab
// becomes U+FFFD too.
std::string display_line(std::string_view text);

// True for the characters removed by trim_space (code points).
bool is_space_code_point(char32_t cp);

// Removes white space (U+0009-000D, U+001C-0020, U+0085, U+00A0, U+1680, U+2000-200A, U+2028,
// U+2029, U+202F, U+205F, U+3000) at both ends of UTF-8 text. Bytes that are not valid UTF-8
// count as other characters and stay.
std::string trim_space(std::string_view text);

// Full Unicode lower-case mapping of UTF-8 text, one code point at a time ("İ" gives "i̇",
// the Kelvin sign gives "k"). Invalid bytes are copied unchanged.
std::string to_lower(std::string_view text);

// A property value put into a text: null gives "None", numbers plain decimal, lists joined ", ".
std::string text_of(const sysinfo::Value& value);

// The whole number a value holds, also as decimal digits in a text (Windows hands 64-bit
// numbers over as text). Negative numbers, booleans and other texts give nullopt.
std::optional<std::uint64_t> whole_number(const sysinfo::Value& value);

// The text a value holds; nullopt for null and every other kind.
std::optional<std::string> text_value(const sysinfo::Value& value);

// The parts (texts, or a list value's items) with the separator between them.
template <class Parts>
std::string join(const Parts& parts, std::string_view separator) {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size() + separator.size();
    std::string out;
    out.reserve(size);
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out += separator;
        first = false;
        out += part;
    }
    return out;
}

}  // namespace views
