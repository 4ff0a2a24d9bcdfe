// Builds the WQL text of one query: only the properties the caller reads, and an equality
// filter whose value is quoted so that no value can change the query's shape.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wmi.h"

namespace sysinfo {

// "SELECT a, b FROM Class WHERE P = value" ("*" when no property is named). Class and
// property names must be WMI identifiers; anything else throws WmiError.
std::string build_wql(std::string_view class_name, const std::vector<std::string>& properties,
                      const std::optional<Filter>& filter = std::nullopt);

// A value as a WQL literal: 'text' with backslash and quote escaped, TRUE/FALSE, plain
// digits. Null and lists have no literal and throw WmiError.
std::string wql_literal(const Value& value);

// Letters, digits and underscores, not starting with a digit.
bool is_wmi_identifier(std::string_view name);

}  // namespace sysinfo
