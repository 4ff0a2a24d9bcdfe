// PnP device IDs of PCI display adapters, compared the way the display-class registry keys
// need: NVIDIA's MatchingDeviceId is a prefix of the device's ID ("pci\ven_10de&dev_2860"),
// AMD's keeps the revision after the subsystem the device's ID has in between
// ("PCI\VEN_1002&DEV_73FF&REV_C1" for "PCI\VEN_1002&DEV_73FF&SUBSYS_23361458&REV_C1\...").
#pragma once

#include <string_view>

namespace sysinfo {

// The same PCI vendor and device (VEN_, DEV_; any case), and the same subsystem where the
// matching ID names one. IDs without both a vendor and a device never match.
bool same_display_device(std::string_view device_id, std::string_view matching_id);

}  // namespace sysinfo
