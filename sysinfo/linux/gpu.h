// Win32_VideoController with the machine's live sources made replaceable: the running mode
// and the driver's memory figures come from ioctls and a vendor library, which a fixture tree
// cannot provide.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pci.h"
#include "sysfs.h"
#include "sysinfo/wmi.h"

namespace sysinfo::lnx {

// The mode a connector's display runs in right now.
struct ConnectorMode {
    std::string connector;  // "eDP-1", as in /sys/class/drm/card0-eDP-1
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A laptop's own panel: eDP, LVDS or DSI ("eDP-1").
bool is_built_in_connector(std::string_view connector);

// The mode the controller's display runs in: the built-in panel's when it is lit, else the
// first lit connector's in the driver's order (the display whose size the view shows).
std::optional<ConnectorMode> shown_mode(const std::vector<ConnectorMode>& modes);

struct GpuProbes {
    // Active connectors of a DRM card ("card0"), in the driver's order.
    std::function<std::vector<ConnectorMode>(const std::string& card)> current_modes;
    // Device-local memory in bytes for GPUs whose driver does not publish it in sysfs
    // (i915, xe, NVIDIA); nullopt when there is none or it cannot be asked.
    std::function<std::optional<std::uint64_t>(const PciFunction& gpu,
                                               const std::optional<std::string>& card)>
        device_memory;
};

// The probes of the machine under `root`: DRM ioctls on root/dev/dri/cardN, NVML only when
// root is "/".
GpuProbes live_gpu_probes(const Root& root);

Instances read_video_controllers(const Root& root, const GpuProbes& probes);

}  // namespace sysinfo::lnx
