// Which signed drivers are listed and in what order. The driver view shows each line, the
// report's summary each name and version.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sysinfo/wmi.h"

namespace views {

struct SignedDriver {
    std::string name, version;  // valid_utf8: a recording keeps every other character
    std::string line;           // "name vversion" as the view shows it (display_value)
};

// Win32_PnPSignedDriver rows without a DeviceName (null or empty) left out, each line once, in
// code-point order of the line as shown. Names and versions are mended (valid_utf8) before
// anything is compared, so the live machine and its recording list the same drivers in the
// same order. UTF-8 byte order is code-point order and std::string compares
// bytes as unsigned char, so a plain sort does it; sorting first and dropping neighbours keeps
// thousands of drivers at n log n. Two rows with the same line ("a v1 v2" from "a v1" + "2"
// and "a" + "1 v2") keep the one with the smaller name, whatever the order they came in.
std::vector<SignedDriver> signed_drivers(const sysinfo::Instances& drivers);

using SharedDrivers = std::shared_ptr<const std::vector<SignedDriver>>;

// The same, made once per sysinfo::ReadScope for rows of the same instances (the recording's
// class, as the driver view and the report's summary both read it); afresh with no scope open.
SharedDrivers shared_signed_drivers(const sysinfo::Instances& drivers);

}  // namespace views
