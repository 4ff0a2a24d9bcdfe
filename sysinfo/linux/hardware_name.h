// Readable names of PCI and USB devices, from the hardware database with an id fallback.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "device_names.h"
#include "sysfs.h"

namespace sysinfo::lnx {

struct HardwareId {
    enum class Bus { pci, usb } bus = Bus::pci;
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    std::optional<std::uint16_t> subvendor, subdevice;  // PCI only
    std::filesystem::path dir;                          // the PCI function or USB device
};

// The PCI function or USB device that `device_dir` is or sits below (a virtio device below
// its PCI function, a USB interface below its device). nullopt for other devices.
std::optional<HardwareId> find_hardware(const Root& root, const std::filesystem::path& device_dir);

// "Intel Corporation Ethernet Connection (13) I219-LM"; else the device's own product string;
// else "PCI device 8086:15fb" / "USB device 046d:c52b".
std::string hardware_name(DeviceNames& names, const HardwareId& id);

// The same names, for a reader that names many devices: database lookups scan the ids files,
// and devices often share a vendor (or are several interfaces of one USB device), so each
// question is asked once.
class HardwareNames {
  public:
    explicit HardwareNames(const Root& root) : names_(root) {}
    std::string name(const HardwareId& id);

  private:
    std::optional<std::string> vendor(const HardwareId& id);
    std::string lookup(const HardwareId& id);

    DeviceNames names_;
    std::map<std::pair<int, int>, std::optional<std::string>> vendors_;
    std::map<std::tuple<int, int, int, int, int>, std::string> names_by_id_;
};

}  // namespace sysinfo::lnx
