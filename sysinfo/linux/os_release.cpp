/*
 * Turns os-release text into a map of values and finds the kernel release, both under a given
 * root. Each line is trimmed, split at its first equals sign, its key checked and its value
 * unquoted. With neither os-release file readable the map is empty.
 */
#include "os_release.h"

#include <sys/utsname.h>

#include <cctype>

#include "addresses.h"
#include "sysinfo/read_scope.h"

namespace sysinfo::lnx {
namespace {

bool valid_key(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Only a matching pair of quotes is taken off. Inside double quotes a backslash yields to the
// character after it, so "a\"b" becomes a"b; inside single quotes it stays.
std::string unquote(std::string_view value) {
    std::string raw = trim(value);
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') &&
        raw.back() == raw.front()) {
        char quote = raw.front();
        std::string out;
        for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
            if (quote == '"' && raw[i] == '\\' && i + 2 < raw.size()) ++i;
            out += raw[i];
        }
        return out;
    }
    return raw;
}

}  // namespace

std::map<std::string, std::string> parse_os_release(std::string_view text) {
    std::map<std::string, std::string> values;
    while (!text.empty()) {
        auto eol = text.find('\n');
        std::string line = trim(text.substr(0, eol));
        // The npos case ends the loop: npos + 1 wraps to 0 and would bring the last line back
        // forever.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || line.front() == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(std::string_view(line).substr(0, eq));
        if (!valid_key(key)) continue;
        // A repeated key keeps its last value.
        values[key] = unquote(std::string_view(line).substr(eq + 1));
    }
    return values;
}

std::map<std::string, std::string> read_os_release(const Root& root) {
    auto data = read_file(root / "/etc/os-release", 64 * 1024);
    if (!data) data = read_file(root / "/usr/lib/os-release", 64 * 1024);
    return data ? parse_os_release(*data) : std::map<std::string, std::string>{};
}

std::optional<std::string> kernel_release(const Root& root) {
    // The OS card's and the driver view's (the built-in drivers' version): read once per
    // reading.
    return ReadScope::shared<std::optional<std::string>>(
        "kernel release under " + root.dir.string(), [&]() -> std::optional<std::string> {
            if (auto release = read_line(root / "/proc/sys/kernel/osrelease")) return release;
            // uname tells of the running kernel, so a root that is not the live one gets nullopt
            // instead.
            utsname names{};
            if (is_live_root(root) && ::uname(&names) == 0 && names.release[0])
                return std::string(names.release);
            return std::nullopt;
        });
}

}  // namespace sysinfo::lnx
