// WMI's Win32_VideoController.AdapterRAM is a uint32: for cards of 4 GiB and more it sticks
// at 4293918720. The display driver writes the true size as the 64-bit
// HardwareInformation.qwMemorySize under the adapter's registry key; read it from there.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sysinfo/wmi.h"

namespace sysinfo {

inline constexpr std::uint64_t ADAPTER_RAM_CAP = 4293918720u;

// The qwMemorySize of the display adapter whose PnP device ID (PCI\VEN_...&DEV_...\...) is
// given: the key named by the device's Enum entry "Driver", else the display-class key whose
// MatchingDeviceId begins that ID. Nothing when neither holds a non-zero 64-bit size.
std::optional<std::uint64_t> registry_adapter_memory(std::string_view pnp_device_id);

// AdapterRAM as it should be delivered: the registry's size where WMI's figure is capped
// and the registry knows better, else unchanged.
Value mend_adapter_ram(const Value& adapter_ram, const Value& pnp_device_id);

// The same on an instance, in place: where the figure changes, WMI's own is kept beside it
// (Origin::unmended), so a recording holds both.
void mend_adapter_ram(Instance& adapter, const Value& pnp_device_id);

}  // namespace sysinfo
