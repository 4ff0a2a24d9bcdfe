// Device names from the system's hardware database: the pci.ids and usb.ids files
// (/usr/share/misc, Debian packages pci.ids and usb.ids) under a root directory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sysfs.h"

namespace sysinfo::lnx {

class DeviceNames {
  public:
    explicit DeviceNames(const Root& root);
    ~DeviceNames();
    DeviceNames(const DeviceNames&) = delete;
    DeviceNames& operator=(const DeviceNames&) = delete;

    // "Intel Corporation", or nullopt when the database does not know it.
    std::optional<std::string> pci_vendor(std::uint16_t vendor);
    // The device's name ("Alder Lake-P GT2 [Iris Xe Graphics]"), subsystem-specific when the
    // database has an entry for the subsystem pair.
    std::optional<std::string> pci_device(std::uint16_t vendor, std::uint16_t device,
                                          std::optional<std::uint16_t> subvendor = std::nullopt,
                                          std::optional<std::uint16_t> subdevice = std::nullopt);
    std::optional<std::string> usb_vendor(std::uint16_t vendor);
    std::optional<std::string> usb_product(std::uint16_t vendor, std::uint16_t product);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sysinfo::lnx
