// Win32_VideoController: one instance per display-class PCI function (class 0x03xxxx), in
// PCI address order.
#include "gpu.h"

#include "device_names.h"
#include "drm_query.h"
#include "hardware_name.h"
#include "readers.h"

namespace sysinfo::lnx {
namespace {

std::optional<std::string> drm_card(const PciFunction& gpu) {
    for (const auto& name : list_dir(gpu.dir / "drm")) {
        if (name.size() > 4 && name.starts_with("card") &&
            name.find_first_not_of("0123456789", 4) == std::string::npos)
            return name;
    }
    return std::nullopt;
}

Value whole(std::optional<std::uint64_t> v) { return v ? Value(*v) : Value{}; }

}  // namespace

bool is_built_in_connector(std::string_view connector) {
    for (std::string_view prefix : {"eDP-", "LVDS-", "DSI-"})
        if (connector.starts_with(prefix)) return true;
    return false;
}

std::optional<ConnectorMode> shown_mode(const std::vector<ConnectorMode>& modes) {
    std::optional<ConnectorMode> first;
    for (const auto& m : modes) {
        if (!m.width || !m.height) continue;
        if (is_built_in_connector(m.connector)) return m;
        if (!first) first = m;
    }
    return first;
}

GpuProbes live_gpu_probes(const Root& root) {
    GpuProbes probes;
    probes.current_modes = [root](const std::string& card) {
        return drm_current_modes(root / ("/dev/dri/" + card));
    };
    bool live = std::filesystem::path(root.dir).lexically_normal() == "/";
    probes.device_memory =
        [root, live](const PciFunction& gpu,
                     const std::optional<std::string>& card) -> std::optional<std::uint64_t> {
        if (gpu.driver == "i915" && card) return i915_local_memory(root / ("/dev/dri/" + *card));
        if (gpu.driver == "xe" && card) return xe_local_memory(root / ("/dev/dri/" + *card));
        // NVML always speaks of this machine, never of a tree under another root.
        if (gpu.driver == "nvidia" && live) return nvml_memory(gpu.address);
        return std::nullopt;
    };
    return probes;
}

Instances read_video_controllers(const Root& root, const GpuProbes& probes) {
    Instances out;
    HardwareNames names(root);
    for (const auto& gpu : list_pci_functions(root)) {
        if ((gpu.class_code >> 16) != 0x03) continue;
        auto card = drm_card(gpu);

        // Video memory: what the driver says is the card's own. PCI BARs are apertures, not
        // memory, and integrated GPUs have none (the view then says "Shared").
        std::optional<std::uint64_t> memory;
        if (gpu.driver == "amdgpu") memory = read_uint(gpu.dir / "mem_info_vram_total");
        if (!memory && probes.device_memory) memory = probes.device_memory(gpu, card);
        if (memory == 0u) memory.reset();

        // The mode a connector runs in now; the first line of a connector's "modes" file is
        // only its preferred mode.
        std::optional<ConnectorMode> mode;
        if (card && probes.current_modes) mode = shown_mode(probes.current_modes(*card));

        HardwareId id{HardwareId::Bus::pci, gpu.vendor,    gpu.device,
                      gpu.subvendor,        gpu.subdevice, gpu.dir};
        Instance controller;
        controller.set("Name", names.name(id));
        // AdapterRAM is a uint32: a card of 4 GiB or more records the most it holds as the
        // provider's figure and its size as mended, as the Windows client records WMI's.
        if (memory && *memory > UINT32_MAX)
            controller.set("AdapterRAM", *memory,
                           Origin{false, {}, Value{std::uint64_t{UINT32_MAX}}});
        else
            controller.set("AdapterRAM", whole(memory));
        controller.set("CurrentHorizontalResolution",
                       mode ? Value(std::uint64_t{mode->width}) : Value{});
        controller.set("CurrentVerticalResolution",
                       mode ? Value(std::uint64_t{mode->height}) : Value{});
        controller.set("PNPDeviceID", "PCI\\" + gpu.address);
        controller.set("InstalledDisplayDrivers", gpu.driver ? Value(*gpu.driver) : Value{});
        out.push_back(std::move(controller));
    }
    return out;
}

Instances read_video_controllers(const Root& root) {
    return read_video_controllers(root, live_gpu_probes(root));
}

}  // namespace sysinfo::lnx
