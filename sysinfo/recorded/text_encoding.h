// A file's text as UTF-8: as it is, without a UTF-8 byte-order mark, or converted from
// UTF-16 (little or big endian) that begins with its mark, as Windows PowerShell 5.1's `>`
// writes it.
#pragma once

#include <string>

namespace sysinfo::recorded {

// A scalar value's UTF-8 bytes.
void append_utf8(std::string& out, char32_t cp);

// Throws RecordingError for UTF-16 that breaks (an odd length, a surrogate alone).
std::string utf8_text(std::string bytes);

}  // namespace sysinfo::recorded
