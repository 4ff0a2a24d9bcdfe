#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "views/text.h"

using namespace views;

TEST(Rounding, WholeNumbersGoToNearestTiesToEven) {
    struct Case {
        std::uint64_t numerator, denominator, expected;
    } cases[] = {
        {1, 2, 0},
        {3, 2, 2},
        {5, 2, 2},
        {7, 2, 4},
        {9, 2, 4},
        {0, 7, 0},
        {4, 3, 1},
        {5, 3, 2},
        {2, 3, 1},
        {1, 3, 0},
        {10, 5, 2},
        {UINT64_MAX, 1, UINT64_MAX},            // no overflow at the top
        {UINT64_MAX, 2, (UINT64_MAX / 2) + 1},  // x.5 with an odd quotient rounds up to even
    };
    for (const auto& c : cases)
        EXPECT_EQ(divide_round_half_even(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
}

TEST(Rounding, ScreenDiagonalToATenth) {
    struct Case {
        std::uint64_t w, h;
        const char* expected;
    } cases[] = {
        {34, 19, "15.3"}, {31, 17, "13.9"},    {53, 30, "24.0"},
        {1, 1, "0.6"},    {127, 0, "50.0"},  // exactly 50 inches
        {60, 34, "27.2"}, {255, 255, "142.0"},
    };
    for (const auto& c : cases) {
        auto tenths = diagonal_inch_tenths(c.w, c.h);
        ASSERT_TRUE(tenths) << c.w << "x" << c.h;
        EXPECT_EQ(tenths_text(*tenths), c.expected) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(diagonal_inch_tenths(1'000'001, 1));
}

// The exact integer decision must agree with a careful floating-point one wherever the value
// is not within a hair of a tie.
TEST(Rounding, ScreenDiagonalAgreesWithFloatingPointAwayFromTies) {
    for (std::uint64_t w = 0; w <= 255; ++w) {
        for (std::uint64_t h = 0; h <= 255; h += 5) {
            const long double x = std::sqrt(static_cast<long double>(w * w + h * h)) / 2.54L * 10;
            const long double fraction = x - std::floor(x);
            if (std::fabs(fraction - 0.5L) < 1e-9L) continue;
            EXPECT_EQ(*diagonal_inch_tenths(w, h), static_cast<std::uint64_t>(std::llround(x)))
                << w << "x" << h;
        }
    }
}

TEST(Text, DecodesOnlyShortestFormScalarValues) {
    struct Case {
        std::string_view bytes;
        std::size_t length;  // 0: refused
        char32_t cp;
    } cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xA9", 2, 0xE9},
        {"\xEF\xBF\xBD", 3, 0xFFFD},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\xAF", 0, 0},              // overlong "/"
        {"\xE0\x80\xAF", 0, 0},          // overlong "/"
        {"\xED\xA0\x80", 0, 0},          // surrogate D800
        {"\xF4\x90\x80\x80", 0, 0},      // above 10FFFF
        {"\xE2\x82", 0, 0},              // cut off
        {"\xE2\x41\x41", 0, 0},          // continuation missing
        {"\x80", 0, 0},                  // stray continuation
        {"\xF8\x88\x80\x80\x80", 0, 0},  // five-byte form
    };
    for (const auto& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(decode_utf8(c.bytes, 0, cp), c.length) << c.bytes;
        if (c.length != 0) {
            EXPECT_EQ(cp, c.cp) << c.bytes;
        }
    }
    char32_t cp = 0;
    EXPECT_EQ(decode_utf8("x\xC3\xA9", 1, cp), 2u);  // decodes at the position given
    EXPECT_EQ(cp, 0xE9u);
}

// What may reach a window, the clipboard or a terminal: no control but tab and line feed, and
// valid UTF-8, one U+FFFD for each control character and for each byte of a broken sequence.
TEST(Text, DisplayTextReplacesControlsAndBrokenBytes) {
    constexpr std::string_view R = "\xEF\xBF\xBD";  // U+FFFD
    const auto r = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += R;
        return out;
    };
    struct Case {
        std::string_view input;
        std::string expected;
    } cases[] = {
        {"Logitech Webcam C920", "Logitech Webcam C920"},
        {"a\tb\nc", "a\tb\nc"},  // tab and line feed stay
        {"\x1b[2J\x1b]0;owned\x07X", r(1) + "[2J" + r(1) + "]0;owned" + r(1) + "X"},
        {"over\rwrite", "over" + r(1) + "write"},  // CR would overprint a line
        {std::string_view("nul\0byte", 8), "nul" + r(1) + "byte"},
        {"\x01\x08\x0b\x0c\x1f", r(5)},
        {"del\x7f", "del" + r(1)},
        {"\xC2\x9B"
         "31m",
         r(1) + "31m"},                      // C1 CSI, encoded: one character
        {"\xC2\x80\xC2\x85\xC2\x9F", r(3)},  // U+0080, U+0085 (NEL), U+009F
        {"\x9b"
         "31m",
         r(1) + "31m"},  // a raw C1 byte is no UTF-8 either
        {"\xC2\xA0\xC3\xA9\xE2\x80\xA2 \xF0\x9F\x93\xB7",
         "\xC2\xA0\xC3\xA9\xE2\x80\xA2 \xF0\x9F\x93\xB7"},
        {"\xE2\x80\x8B\xE2\x80\x8D",
         "\xE2\x80\x8B\xE2\x80\x8D"},  // other format characters are text
        {"Think\xff\xfePad", "Think" + r(2) + "Pad"},
        {"\xED\xA0\x80", r(3)},  // a surrogate, one per byte
        {"LEN\xC3OVO", "LEN" + r(1) + "OVO"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(display_text(c.input), c.expected) << c.input;
}

// A value is one line of a view, and nothing in it turns or hides the rest of a line: the
// same rule for the views' texts, a value, a title and a line written to a terminal.
TEST(Text, HiddenControlsAndLineBreaksInsideAValue) {
    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string_view input;
        std::string text, value, line, escaped;
    } cases[] = {
        {"ThinkPad\nS/N: SPOOFED", "ThinkPad\nS/N: SPOOFED", "ThinkPad" + R + "S/N: SPOOFED",
         "ThinkPad" + R + "S/N: SPOOFED", "ThinkPad\\nS/N: SPOOFED"},
        {"a\r\nb", "a" + R + "\nb", "a" + R + R + "b", "a" + R + R + "b", "a\\r\\nb"},
        {"a\tb", "a\tb", "a\tb", "a" + R + "b", "a\\tb"},
        {"NEL\xC2\x85x", "NEL" + R + "x", "NEL" + R + "x", "NEL" + R + "x", "NEL\\u0085x"},
        {"LS\xE2\x80\xA8PS\xE2\x80\xA9.", "LS" + R + "PS" + R + ".", "LS" + R + "PS" + R + ".",
         "LS" + R + "PS" + R + ".", "LS\\u2028PS\\u2029."},
        // Embeddings, overrides, isolates and marks, the Arabic letter mark among them.
        {"Driver \xE2\x80\xAE"
         "1.0.2v",
         "Driver " + R + "1.0.2v", "Driver " + R + "1.0.2v", "Driver " + R + "1.0.2v",
         "Driver \\u202E1.0.2v"},
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", R + R + R + R, R + R + R + R,
         R + R + R + R, "\\u202A\\u202B\\u202C\\u202D"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", R + R + R + R, R + R + R + R,
         R + R + R + R, "\\u2066\\u2067\\u2068\\u2069"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", R + R + R, R + R + R, R + R + R,
         "\\u200E\\u200F\\u061C"},
        // Right-to-left letters are text, and so are the neighbours of the ranges.
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
        {"\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B"},
        {"\x1b[31m\xff", R + "[31m" + R, R + "[31m" + R, R + "[31m" + R, "\\x1B[31m\\xFF"},
        {"plain", "plain", "plain", "plain", "plain"},
        // At the ends of a value, white space that would be replaced goes, the rest stays.
        {"\xE3\x80\x80 PF4\xC2\xA0\r\n", "\xE3\x80\x80 PF4\xC2\xA0" + R + "\n",
         "\xE3\x80\x80 PF4\xC2\xA0", "\xE3\x80\x80 PF4\xC2\xA0", "\xE3\x80\x80 PF4\xC2\xA0\\r\\n"},
        {"\n\t x \r\n\xE2\x80\xA8", "\n\t x " + R + "\n" + R, "\t x ", " x ",
         "\\n\\t x \\r\\n\\u2028"},
        {"\r\n", R + "\n", "", "", "\\r\\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(display_text(c.input), c.text) << c.input;
        EXPECT_EQ(display_value(c.input), c.value) << c.input;
        EXPECT_EQ(needs_display_value(c.input), c.value != c.input) << c.input;
        EXPECT_EQ(display_line(c.input), c.line) << c.input;
        EXPECT_EQ(one_line(c.input), c.escaped) << c.input;
    }
}

TEST(Text, TrimRemovesExactlyTheListedWhiteSpace) {
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"  ABC123 ", "ABC123"},
        {"\t\n\v\f\rX\x1c\x1d\x1e\x1f", "X"},
        {"\xc2\x85\xc2\xa0X\xe1\x9a\x80", "X"},                      // U+0085 U+00A0 / U+1680
        {"\xe2\x80\x80\xe2\x80\x8aX\xe2\x80\xa8\xe2\x80\xa9", "X"},  // U+2000 U+200A / U+2028-9
        {"\xe2\x80\xafX\xe2\x81\x9f\xe3\x80\x80", "X"},              // U+202F / U+205F U+3000
        {"A B", "A B"},                                              // inner blanks stay
        {"\xe2\x80\x8bX\xe2\x80\x8b", "\xe2\x80\x8bX\xe2\x80\x8b"},  // U+200B is not listed
        {"\xef\xbb\xbfX", "\xef\xbb\xbfX"},                          // nor the BOM U+FEFF
        {"\x1bX", "\x1bX"},                                          // nor U+001B
        {" \xff ", "\xff"},                                          // stray byte is kept
        {" \xc2", "\xc2"},                                           // truncated sequence too
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trim_space(c.input), c.expected) << c.input;
}

TEST(Text, LowerCaseUsesTheFullUnicodeMapping) {
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Intel(R) USB 3.20 eXtensible Host Controller",
         "intel(r) usb 3.20 extensible host controller"},
        {"\xc4\xb0", "i\xcc\x87"},               // İ -> i + combining dot above
        {"\xce\xa3", "\xcf\x83"},                // Σ -> σ
        {"\xe2\x84\xaa", "k"},                   // Kelvin sign -> k
        {"XHC\xe2\x85\xa0", "xhc\xe2\x85\xb0"},  // Roman numeral one
        {"\xc3\x84RGER", "\xc3\xa4rger"},
        {"\xf0\x90\x90\x80", "\xf0\x90\x90\xa8"},  // Deseret capital long I (4 bytes)
        {"\xff"
         "ABC",
         "\xff"
         "abc"},  // invalid byte copied, rest still lowered
        {"ß", "ß"},
    };
    for (const auto& c : cases) EXPECT_EQ(to_lower(c.input), c.expected) << c.input;
    EXPECT_NE(to_lower("THUNDERBOLT\xe2\x84\xa2").find("thunderbolt"), std::string::npos);
}

TEST(Text, ValuesPutIntoText) {
    EXPECT_EQ(text_of(sysinfo::Value{}), "None");
    EXPECT_EQ(text_of(std::string("")), "");
    EXPECT_EQ(text_of(std::int64_t{-12}), "-12");
    EXPECT_EQ(text_of(std::uint64_t{18446744073709551615u}), "18446744073709551615");
    EXPECT_EQ(text_of(std::int64_t{1234567}), "1234567");  // no grouping
    EXPECT_EQ(text_of(sysinfo::Texts{"a", "b"}), "a, b");
}

TEST(Text, WholeNumbersAlsoFromDigitTexts) {
    EXPECT_EQ(whole_number(std::string("8589934592")), 8589934592u);
    EXPECT_EQ(whole_number(std::string("18446744073709551615")), UINT64_MAX);
    EXPECT_FALSE(whole_number(std::string("18446744073709551616")));
    EXPECT_FALSE(whole_number(std::string("12 GB")));
    EXPECT_FALSE(whole_number(std::string("")));
    EXPECT_FALSE(whole_number(std::string("-1")));
    EXPECT_FALSE(whole_number(std::int64_t{-1}));
    EXPECT_FALSE(whole_number(true));
    EXPECT_FALSE(whole_number(sysinfo::Value{}));
    EXPECT_EQ(whole_number(std::int64_t{42}), 42u);
}
