// Which signed drivers are listed and in what order. The driver view shows each line, the
// report's summary each name and version.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sysinfo/wmi.h"

namespace views {

// One listed driver. Its name and version are valid_utf8 (a recording keeps every other
// character); its line is "name vversion" as the view shows it (display_value of each). The
// two parts are held apart from the line only where the view's rule changes one of them.
class SignedDriver {
  public:
    SignedDriver(std::string_view name, std::string_view shown_name, std::string_view version,
                 std::string_view shown_version);

    const std::string& line() const { return line_; }
    std::string_view name() const;
    std::string_view version() const;

  private:
    std::string line_;
    std::string parts_;  // name then version, where the line shows either changed; else empty
    std::size_t line_name_size_ = 0, parts_name_size_ = 0;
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
