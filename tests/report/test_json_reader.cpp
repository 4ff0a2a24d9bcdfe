// The recordings' JSON reader, which builds no document: what it takes as JSON and what it
// refuses (with the byte), as RFC 8259 has it, and the texts and numbers it reads back.
#include <gtest/gtest.h>

#include "sysinfo/recorded/json_reader.h"

namespace {

namespace json = sysinfo::recorded::json;
using Kind = json::Fault::Kind;

// Each row is given to check() on its own and compared in two steps: whether there is a fault at
// all, then its kind and byte.
TEST(JsonReader, TakesJsonAndRefusesTheRestAtItsByte) {
    struct Case {
        std::string text;
        std::optional<Kind> fault;
        // Counted from 1, and one past the last byte when the text ends too early: three spaces
        // fault at 4. Accepted rows leave it at 0, which is not compared.
        std::size_t byte = 0;
    };
    // Where a fault is placed depends on its kind: broken UTF-8 at the first byte of the sequence,
    // a number out of range where it starts, a lone high surrogate at the byte after its escape,
    // where the low one had to follow.
    const Case cases[] = {
        {R"({"a": [1, -0, 2.5e3, true, false, null, "x"]})", std::nullopt},
        {" \t\r\n{}\n", std::nullopt},
        {R"("\u00e9\ud83d\ude00\n\/")", std::nullopt},
        {"\"caf\xC3\xA9 \xF0\x9F\x98\x80\"", std::nullopt},
        {"", Kind::Syntax, 1},
        {"   ", Kind::Syntax, 4},
        {"{} x", Kind::Syntax, 4},
        {"{\"a\" 1}", Kind::Syntax, 6},
        {"{\"a\": 1,}", Kind::Syntax, 9},
        {"[1 2]", Kind::Syntax, 4},
        {"01", Kind::Syntax, 2},
        {"1.", Kind::Syntax, 3},
        {".5", Kind::Syntax, 1},
        {"1e", Kind::Syntax, 3},
        {"-", Kind::Syntax, 2},
        {"tru", Kind::Syntax, 4},
        {"\"a\tb\"", Kind::Syntax, 3},              // a control character unescaped
        {"\"\\x\"", Kind::Syntax, 3},               // no such escape
        {"\"\\ud800\"", Kind::Syntax, 8},           // a high surrogate alone
        {"\"\\udc00\"", Kind::Syntax, 3},           // a low surrogate alone
        {"\"\xC0\x80\"", Kind::Syntax, 2},          // an overlong NUL
        {"\"\xED\xA0\x80\"", Kind::Syntax, 2},      // a surrogate in UTF-8
        {"\"\xF4\x90\x80\x80\"", Kind::Syntax, 2},  // past U+10FFFF
        {"\"\xE2\x82\"", Kind::Syntax, 2},          // cut short
        {"\"open", Kind::Syntax, 6},
        {"1e999", Kind::NumberOutOfRange, 1},
        {std::string(5, '[') + std::string(5, ']'), Kind::TooDeep, 5},
        {std::string(4, '[') + std::string(4, ']'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // With a limit of 4, four nested arrays pass and the fifth bracket is refused at byte 5.
        const auto fault = json::check(c.text, 4);
        // An ASSERT, because the lines below dereference both optionals.
        ASSERT_EQ(fault.has_value(), c.fault.has_value());
        if (!fault) continue;
        EXPECT_EQ(fault->kind, *c.fault);
        EXPECT_EQ(fault->byte, c.byte);
    }
}

TEST(JsonReader, ReadsTextsNumbersAndSkipsWholeValues) {
    const std::string text =
        R"({"s": "a\"b\\c\u00e9\ud83d\ude00\n", "skip": [{"x": "]}\""}, [[]]], )"
        R"("u": 18446744073709551615, "n": -9223372036854775808, "big": 18446744073709551616, )"
        R"("f": 1.5, "e": 1e2, "z": -0, "t": true})";
    ASSERT_FALSE(json::check(text, 8));
    json::Reader r(text);
    r.begin_object();
    std::string key;
    ASSERT_TRUE(r.next_member(key));
    EXPECT_EQ(r.string(), "a\"b\\c\xC3\xA9\xF0\x9F\x98\x80\n");
    ASSERT_TRUE(r.next_member(key));
    EXPECT_EQ(key, "skip");
    // The skipped value has brackets and an escaped quote inside a string, so counting brackets
    // alone would stop too early. Finding "u" next shows that skip() ended in the right place.
    r.skip();
    // Members come in the order of the text, so the calls below must keep that order.
    const auto number = [&](const char* name) {
        EXPECT_TRUE(r.next_member(key));
        EXPECT_EQ(key, name);
        return r.number();
    };
    auto u = number("u");
    EXPECT_EQ(u.kind, json::Number::Kind::Unsigned);
    EXPECT_EQ(u.unsigned_value, UINT64_MAX);
    auto n = number("n");
    EXPECT_EQ(n.kind, json::Number::Kind::Negative);
    EXPECT_EQ(n.negative_value, INT64_MIN);
    // One more than UINT64_MAX. A fraction or an exponent gives Other as well, even for 1e2, which
    // is a whole number.
    EXPECT_EQ(number("big").kind, json::Number::Kind::Other);
    EXPECT_EQ(number("f").kind, json::Number::Kind::Other);
    EXPECT_EQ(number("e").kind, json::Number::Kind::Other);
    // The minus sign decides the kind, not the value: -0 is Negative with value 0.
    auto z = number("z");
    EXPECT_EQ(z.kind, json::Number::Kind::Negative);
    EXPECT_EQ(z.negative_value, 0);
    ASSERT_TRUE(r.next_member(key));
    // peek() leaves the value in place for boolean() to read.
    EXPECT_EQ(r.peek(), json::Kind::Boolean);
    EXPECT_TRUE(r.boolean());
    EXPECT_FALSE(r.next_member(key));
}

}  // namespace
