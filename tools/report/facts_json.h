// The raw facts as JSON: every class and property the views read, per namespace, each value
// typed as read, and the operating-system facts.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"

namespace report {

// Raised whenever the shape below changes in a way a reader of the old shape would misread.
inline constexpr int SCHEMA_VERSION = 1;

// null, true/false, a whole number, a string, or an array of strings (texts as valid_utf8).
nlohmann::ordered_json value_json(const sysinfo::Value& value);

// {"schema_version", "program", "namespaces": {NAME: {"classes": {CLASS: {["filter"],
// "instances": [{PROPERTY: value}]}}}}, "os": {...}}. A namespace that cannot be opened, a
// class whose query fails and an OS fact that cannot be read carry "error" with the reason
// (an OS fact: null, and the reason under "errors"). Each namespace is opened on its own, so
// one that fails hides nothing of the others. A failure to open the default namespace is also
// added to `problems`.
nlohmann::ordered_json facts_json(const sysinfo::ConnectFunction& connect, sysinfo::OsFacts* os,
                                  std::vector<std::string>& problems);

// The message for standard error when the default namespace cannot be opened.
std::string unopened_service_message(const std::string& reason);

// Indented by two, non-ASCII written as UTF-8, control characters escaped. Values have their
// invalid UTF-8 replaced already (valid_utf8, as in the text); anything else still invalid
// becomes U+FFFD here, so the output is valid JSON for any bytes. Ends with a line feed.
std::string json_text(const nlohmann::ordered_json& json);

}  // namespace report
