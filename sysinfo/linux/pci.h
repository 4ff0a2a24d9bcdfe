// PCI functions under /sys/bus/pci/devices, in address order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sysfs.h"

namespace sysinfo::lnx {

struct PciFunction {
    std::string address;           // "0000:00:02.0"
    std::filesystem::path dir;     // the function's sysfs directory
    std::uint32_t class_code = 0;  // 0x030000: class, subclass, programming interface
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    std::optional<std::uint16_t> subvendor, subdevice;
    std::optional<std::string> driver;  // "i915"
};

// The function's ids, class and driver from the uevent in `files` (its folder), where the
// kernel prints the same values as the attribute files: one file instead of five and a link.
// False, `f` partly filled, when it lacks any of them.
bool read_pci_uevent(const DirReader& files, PciFunction& f);

// Functions without readable vendor, device and class are left out. Scanned once per open
// ReadScope, else afresh at every call.
std::vector<PciFunction> list_pci_functions(const Root& root);

}  // namespace sysinfo::lnx
