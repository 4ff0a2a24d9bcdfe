// MSFT_PhysicalDisk from /sys/block.
#include <array>
#include <cstdint>
#include <string_view>

#include "readers.h"
#include "sysinfo/wmi_codes.h"

namespace sysinfo::lnx {
namespace {

bool is_pseudo(std::string_view name) {
    constexpr std::array<std::string_view, 8> PREFIXES = {"loop", "zram", "ram", "dm-",
                                                          "md",   "sr",   "fd",  "nbd"};
    for (auto prefix : PREFIXES)
        if (name.starts_with(prefix)) return true;
    // eMMC boot partitions show up as whole disks: mmcblk0boot0, mmcblk0boot1.
    return name.starts_with("mmcblk") && name.find("boot") != std::string_view::npos;
}

std::uint64_t media_type(const std::filesystem::path& dir, std::string_view name) {
    // virtio (and Xen) disks claim to rotate whatever backs them: the kernel does not know.
    auto driver = link_name(dir / "device/driver");
    if (name.starts_with("vd") || name.starts_with("xvd") || driver == "virtio_blk" ||
        driver == "vbd")
        return MEDIA_TYPE_UNSPECIFIED;
    auto rotational = read_int(dir / "queue/rotational");
    if (rotational == 0) return MEDIA_TYPE_SSD;
    if (rotational == 1) return MEDIA_TYPE_HDD;
    return MEDIA_TYPE_UNSPECIFIED;
}

}  // namespace

Instances read_physical_disks(const Root& root) {
    Instances out;
    auto base = root / "/sys/block";
    for (const auto& name : list_dir(base)) {
        if (is_pseudo(name)) continue;
        auto dir = base / name;
        // The per-path devices of a multipath NVMe namespace (nvme0c0n1): the kernel hides
        // them behind the namespace's own disk, which is listed too.
        if (read_int(dir / "hidden") == 1) continue;
        auto sectors = read_uint(dir / "size");  // 512-byte units, whatever the sector size
        if (sectors == 0u) continue;             // a card reader without a card
        // A size that cannot be read (or no byte count could hold) is null, as Windows gives
        // it, so the hardware view's storage guard holds for the same disk on both.
        std::optional<std::uint64_t> bytes;
        if (sectors && *sectors <= UINT64_MAX / 512) bytes = *sectors * 512;
        Instance disk;
        disk.set("DeviceId", name);
        auto model = read_line(dir / "device/model");
        disk.set("FriendlyName", model ? Value(*model) : Value());
        disk.set("MediaType", media_type(dir, name));
        disk.set("Size", bytes ? Value(*bytes) : Value());
        out.push_back(std::move(disk));
    }
    return out;
}

}  // namespace sysinfo::lnx
