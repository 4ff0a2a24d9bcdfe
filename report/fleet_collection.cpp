/*
 * Reduces two JSON forms of a collection's outcome to one Collection and puts a failed outcome
 * into words. Both parsers go through parse_object and then read members with helpers that treat a
 * missing or wrongly typed member as absent. They therefore fail only on bytes that are not a JSON
 * object or on an object that gives no usable result. collection_failure takes the Collection of
 * either parser and cuts outside text down with first_line.
 */
#include "fleet_collection.h"

#include <nlohmann/json.hpp>

#include "views/text.h"

namespace report {

namespace {

using nlohmann::json;

constexpr std::size_t MAX_REASON_BYTES = 300;

std::string text_member(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

// A number written with a fraction, such as 1.0, is not an integer to the library and counts as
// absent.
std::optional<std::int64_t> number_member(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

std::optional<json> parse_object(std::string_view bytes, std::string& error) {
    // The last argument turns exceptions off: bad input gives a discarded value, which is tested
    // next, instead of a throw.
    json document = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "is not JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    return document;
}

// The first non-empty line, white space trimmed, shortened, as a display text on one line.
std::string first_line(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = views::trim_space(text.substr(start, end - start));
        if (!line.empty()) {
            if (line.size() > MAX_REASON_BYTES) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to
                // a character's first byte. With a three-byte character at bytes 299 to 301, the
                // cut goes from 300 to 299 and the whole character is dropped, not split.
                std::size_t cut = MAX_REASON_BYTES;
                while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
                line = line.substr(0, cut) + "\xE2\x80\xA6";  // …
            }
            std::string shown = views::display_text(line);
            for (char& c : shown)
                if (c == '\t') c = ' ';
            return shown;
        }
        start = end + 1;
    }
    return {};
}

std::string with_detail(std::string head, std::string_view detail) {
    const std::string line = first_line(detail);
    return line.empty() ? head : head + ": " + line;
}

}  // namespace

std::optional<Collection> parse_status_note(std::string_view bytes, std::string& error) {
    auto note = parse_object(bytes, error);
    if (!note) return std::nullopt;
    const std::string result = text_member(*note, "result");
    Collection out;
    using R = Collection::Result;
    if (result == "ok")
        out.result = R::Ok;
    else if (result == "exit")
        out.result = R::Exit;
    else if (result == "unreachable")
        out.result = R::Unreachable;
    else if (result == "not installed")
        out.result = R::NotInstalled;
    else if (result == "timed out")
        out.result = R::TimedOut;
    else if (result == "failed")
        out.result = R::Failed;
    else {
        error = "is not a status note (no known \"result\")";
        return std::nullopt;
    }
    out.exit_status = number_member(*note, "exit_status");
    out.stderr_text = text_member(*note, "stderr");
    out.message = text_member(*note, "message");
    return out;
}

std::optional<Collection> parse_adhoc_result(std::string_view bytes, std::string& error) {
    auto result = parse_object(bytes, error);
    if (!result) return std::nullopt;
    Collection out;
    using R = Collection::Result;
    out.message = text_member(*result, "msg");
    out.stderr_text = text_member(*result, "stderr");
    out.exit_status = number_member(*result, "rc");
    if (auto found = result->find("stdout"); found != result->end() && found->is_string())
        out.output = found->get<std::string>();
    // The order of these tests decides the result. Unreachable wins over any exit status, and the
    // special statuses and messages come before the plain status tests, which would otherwise
    // claim them. Status 2 with "No such file" in the message is NotInstalled; status 2 with an
    // empty message falls through to Exit.
    const auto unreachable = result->find("unreachable");
    if (unreachable != result->end() && unreachable->is_boolean() && unreachable->get<bool>()) {
        out.result = R::Unreachable;
    } else if (out.exit_status == 127 ||
               (out.exit_status == 2 && out.message.find("No such file") != std::string::npos)) {
        // The shell's "command not found", or the command module's failed exec.
        out.result = R::NotInstalled;
    } else if (out.message.find("timed out") != std::string::npos ||
               out.message.find("did not complete within") != std::string::npos) {
        out.result = R::TimedOut;
    } else if (out.exit_status == 0) {
        out.result = R::Ok;
    } else if (out.exit_status) {
        out.result = R::Exit;
    } else if (!out.output) {
        // With neither a status nor output, nothing shows that the command ran. With output but no
        // status, the default Ok stands.
        out.result = R::Failed;
    }
    // An empty stdout string still counts as output; only a missing or non-string member is
    // refused here.
    if (!out.output && out.result == R::Ok) {
        error = "is not the result of a command (no stdout)";
        return std::nullopt;
    }
    return out;
}

std::string collection_failure(const Collection& c) {
    using R = Collection::Result;
    switch (c.result) {
        case R::Ok:
            return {};
        case R::Unreachable:
            return with_detail("unreachable", c.message);
        case R::NotInstalled:
            return "not installed";
        case R::TimedOut:
            return with_detail("timed out", c.message);
        case R::Failed:
            return with_detail("failed", c.message);
        case R::Exit:
            if (c.exit_status == 1) return {};
            // Standard error is preferred, and the message stands in when it is empty. Status 3
            // with a blank line and then "no access" on standard error gives "exit 3: no access";
            // a missing status shows as "?".
            return with_detail(
                "exit " + (c.exit_status ? std::to_string(*c.exit_status) : std::string("?")),
                c.stderr_text.empty() ? c.message : c.stderr_text);
    }
    return {};
}

}  // namespace report
