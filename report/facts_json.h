// The report's JSON, schema 2 (docs/report-json.md): the machine it was taken on, a summary
// for scripts, the lossless record of every class the views read, the OS facts, and every
// failure in one list. Written as a stream: no document of the whole is built.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json_out.h"
#include "sysinfo/recorded/recording.h"
#include "sysinfo/wmi.h"

namespace report {

// null, true/false, a whole number, a string, or an array of strings (texts as valid_utf8).
void write_value(JsonOut& out, const sysinfo::Value& value);

// {"schema_version", "machine", "summary", "wmi", "os", "errors"}, in that order, indented by
// two, non-ASCII written as UTF-8, control characters escaped, every text's invalid UTF-8 as
// U+FFFD per byte (valid_utf8, as in the text), so the output is valid JSON for any bytes.
// Ends with a line feed.
std::string report_text(const sysinfo::recorded::Recording& recording);
// The same text handed to `sink` in pieces as it is written: never held whole, as a
// recording's JSON can be many times the size of the file it was read from.
// `summary`, where given, is summary_text of these very facts, written as it is.
void write_report(const sysinfo::recorded::Recording& recording, const JsonSink& sink,
                  std::optional<std::string_view> summary = std::nullopt);

// The message for standard error when the default namespace cannot be opened.
std::string unopened_service_message(const std::string& reason);

}  // namespace report
