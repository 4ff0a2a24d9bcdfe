// Questions to a DRM device node, answered through the kernel's ioctls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "gpu.h"

namespace sysinfo::lnx {

// Connectors with a CRTC that scans out a valid mode. Empty when the node cannot be opened
// (no permission, no such card) or the driver has no mode setting.
std::vector<ConnectorMode> drm_current_modes(const std::filesystem::path& node);

// i915: the sum of the device-local memory regions; nullopt for integrated GPUs, which have
// none, and when the query is not available.
std::optional<std::uint64_t> i915_local_memory(const std::filesystem::path& node);

// xe: the sum of the VRAM regions; nullopt for integrated GPUs and when not available.
std::optional<std::uint64_t> xe_local_memory(const std::filesystem::path& node);

// NVIDIA: total framebuffer memory from NVML, loaded at run time when it is installed.
std::optional<std::uint64_t> nvml_memory(const std::string& pci_address);

}  // namespace sysinfo::lnx
