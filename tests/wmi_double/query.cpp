/*
 * Parses a WQL text into a Query and compares recorded values with the literal it holds.
 * parse_query draws tokens one by one from a Lexer, whose position only moves forward, so the
 * order of the next() calls is the grammar. A token that does not fit ends the parse with nullopt.
 * The literal is kept as JSON in Query::where, the form in which wql_equal takes both of its
 * sides.
 */
#include "query.h"

#include <cctype>

#include "recording.h"

namespace wmi_double {

namespace {

struct Token {
    enum Kind { End, Word, Text, Number, Symbol, Bad } kind = End;
    std::string text;
};

class Lexer {
  public:
    explicit Lexer(std::string_view s) : s_(s) {}

    Token next() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ >= s_.size()) return {Token::End, ""};
        const char c = s_[i_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = i_;
            while (i_ < s_.size() &&
                   (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_'))
                ++i_;
            return {Token::Word, std::string(s_.substr(start, i_ - start))};
        }
        // The minus sign belongs to the number, so -5 is one token; a lone - is one too and fails
        // later, in the JSON parse.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            std::size_t start = i_++;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            return {Token::Number, std::string(s_.substr(start, i_ - start))};
        }
        if (c == '\'' || c == '"') {
            std::string text;
            for (++i_; i_ < s_.size() && s_[i_] != c; ++i_) {
                // A backslash takes the next character as it is: 'a\'b' yields a'b, and the
                // escaped quote does not end the text.
                if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
                text += s_[i_];
            }
            if (i_ >= s_.size()) return {Token::Bad, ""};
            ++i_;
            return {Token::Text, text};
        }
        if (c == '*' || c == ',' || c == '=') return {Token::Symbol, std::string(1, s_[i_++])};
        return {Token::Bad, ""};
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
};

bool is_word(const Token& t, std::string_view word) {
    return t.kind == Token::Word && same_name(t.text, word);
}

}  // namespace

std::optional<Query> parse_query(std::string_view text) {
    Lexer lex(text);
    Query q;
    if (!is_word(lex.next(), "SELECT")) return std::nullopt;
    Token t = lex.next();
    if (t.kind == Token::Symbol && t.text == "*") {
        t = lex.next();
    } else {
        for (;;) {
            // Keywords lex as plain words, so FROM must be refused here, or SELECT FROM X would
            // take it for a column.
            if (t.kind != Token::Word || is_word(t, "FROM")) return std::nullopt;
            q.columns.push_back(t.text);
            t = lex.next();
            if (t.kind == Token::Symbol && t.text == ",") {
                t = lex.next();
                continue;
            }
            break;
        }
    }
    if (!is_word(t, "FROM")) return std::nullopt;
    t = lex.next();
    if (t.kind != Token::Word) return std::nullopt;
    q.class_name = t.text;
    t = lex.next();
    if (t.kind == Token::End) return q;
    if (!is_word(t, "WHERE")) return std::nullopt;
    // The declarators are initialized from left to right, so the three tokens come in reading
    // order.
    Token property = lex.next(), equals = lex.next(), literal = lex.next();
    if (property.kind != Token::Word || equals.text != "=" || lex.next().kind != Token::End)
        return std::nullopt;
    Query::Where where{property.text, nullptr};
    if (literal.kind == Token::Text) {
        where.value = literal.text;
    } else if (literal.kind == Token::Number) {
        // JSON is stricter than the lexer: 007 throws here and makes the query invalid.
        try {
            where.value = nlohmann::json::parse(literal.text);
        } catch (...) {
            return std::nullopt;
        }
    } else if (is_word(literal, "TRUE") || is_word(literal, "FALSE")) {
        where.value = is_word(literal, "TRUE");
    } else {
        return std::nullopt;
    }
    q.where = std::move(where);
    return q;
}

bool wql_equal(const nlohmann::json& recorded, const nlohmann::json& literal) {
    if (recorded.is_string() && literal.is_string())
        return same_name(recorded.get<std::string>(), literal.get<std::string>());
    if (recorded.is_boolean() && literal.is_boolean()) return recorded == literal;
    // Signedness does not matter: a signed 5 equals an unsigned 5.
    if (recorded.is_number_integer() && literal.is_number_integer()) return recorded == literal;
    return false;
}

}  // namespace wmi_double
