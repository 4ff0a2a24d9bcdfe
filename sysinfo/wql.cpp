/*
 * Assembles a SELECT statement from a class name, property names and an optional filter. Names go
 * into the text bare, so build_wql passes each through require_identifier before appending it,
 * while the filter's value goes through wql_literal, which quotes and escapes text. A rejected
 * name or value throws WmiError, so the caller never receives a partial query.
 */
#include "wql.h"

#include <cctype>

namespace sysinfo {

bool is_wmi_identifier(std::string_view name) {
    // The empty check comes first because front() on an empty view is undefined.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

namespace {
void require_identifier(std::string_view name, std::string_view what) {
    if (!is_wmi_identifier(name))
        throw WmiError("Not a valid WMI " + std::string(what) + " name: \"" + std::string(name) +
                       "\"");
}
}  // namespace

std::string wql_literal(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const {
            throw WmiError("A WMI filter cannot compare with null");
        }
        std::string operator()(bool b) const { return b ? "TRUE" : "FALSE"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(std::uint64_t n) const { return std::to_string(n); }
        std::string operator()(const std::string& s) const {
            std::string out = "'";
            for (char c : s) {
                if (c == '\\' || c == '\'') out += '\\';
                out += c;
            }
            return out + "'";
        }
        std::string operator()(const Texts&) const {
            throw WmiError("A WMI filter cannot compare with a list");
        }
    };
    return std::visit(Visitor{}, value);
}

std::string build_wql(std::string_view class_name, const std::vector<std::string>& properties,
                      const std::optional<Filter>& filter) {
    require_identifier(class_name, "class");
    std::string query = "SELECT ";
    if (properties.empty()) {
        query += '*';
    } else {
        for (std::size_t i = 0; i < properties.size(); ++i) {
            require_identifier(properties[i], "property");
            if (i) query += ", ";
            query += properties[i];
        }
    }
    query += " FROM ";
    query += class_name;
    if (filter) {
        // A filter on null does not turn into a null test: wql_literal throws for it.
        require_identifier(filter->property, "property");
        query += " WHERE " + filter->property + " = " + wql_literal(filter->value);
    }
    return query;
}

}  // namespace sysinfo
