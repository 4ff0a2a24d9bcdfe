// /etc/os-release (or /usr/lib/os-release) as key -> value.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "sysfs.h"

namespace sysinfo::lnx {

// Quotes and backslash escapes removed; comments and junk lines skipped.
std::map<std::string, std::string> parse_os_release(std::string_view text);
std::map<std::string, std::string> read_os_release(const Root& root);

// The kernel release from /proc/sys/kernel/osrelease; on the live machine uname's when that
// cannot be read.
std::optional<std::string> kernel_release(const Root& root);

}  // namespace sysinfo::lnx
