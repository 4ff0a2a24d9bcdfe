// The report's JSON, schema 2 (docs/report-json.md): the machine it was taken on, a summary
// for scripts, the lossless record of every class the views read, the OS facts, and every
// failure in one list.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "sysinfo/recorded/recording.h"
#include "sysinfo/wmi.h"

namespace report {

// null, true/false, a whole number, a string, or an array of strings (texts as valid_utf8).
nlohmann::ordered_json value_json(const sysinfo::Value& value);

// {"schema_version", "machine", "summary", "wmi", "os", "errors"}, in that order.
nlohmann::ordered_json report_json(const sysinfo::recorded::Recording& recording);

// The message for standard error when the default namespace cannot be opened.
std::string unopened_service_message(const std::string& reason);

// Indented by two, non-ASCII written as UTF-8, control characters escaped. Every text has
// its invalid UTF-8 replaced already (valid_utf8, as in the text); anything else still
// invalid becomes U+FFFD per byte too, so the output is valid JSON for any bytes. Ends with a
// line feed.
std::string json_text(const nlohmann::ordered_json& json);

}  // namespace report
