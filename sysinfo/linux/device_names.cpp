#include "device_names.h"

namespace sysinfo::lnx {

// Not written yet.
struct DeviceNames::Impl {};
DeviceNames::DeviceNames(const Root&) : impl_(new Impl) {}
DeviceNames::~DeviceNames() { delete impl_; }
std::optional<std::string> DeviceNames::pci_vendor(std::uint16_t) { return std::nullopt; }
std::optional<std::string> DeviceNames::pci_device(std::uint16_t, std::uint16_t,
                                                   std::optional<std::uint16_t>,
                                                   std::optional<std::uint16_t>) {
    return std::nullopt;
}
std::optional<std::string> DeviceNames::usb_vendor(std::uint16_t) { return std::nullopt; }
std::optional<std::string> DeviceNames::usb_product(std::uint16_t, std::uint16_t) { return std::nullopt; }

}  // namespace sysinfo::lnx
