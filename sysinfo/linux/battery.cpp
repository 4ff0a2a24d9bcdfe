// Win32_Battery from the system batteries under /sys/class/power_supply.
#include <algorithm>

#include "readers.h"

namespace sysinfo::lnx {
namespace {

// now/full as a whole percent, rounded, within 0..100.
std::optional<std::uint64_t> percent(std::optional<std::uint64_t> now,
                                     std::optional<std::uint64_t> full) {
    if (!now || !full || *full == 0) return std::nullopt;
    // 100 now / full to the nearest whole, a half to the even one, at most 100: in whole
    // numbers (no maths library for the report to load).
    const unsigned __int128 scaled = static_cast<unsigned __int128>(*now) * 100;
    const unsigned __int128 quotient = scaled / *full, remainder = scaled % *full;
    const unsigned __int128 rest = *full - remainder;
    unsigned __int128 value = quotient;
    if (remainder > rest || (remainder == rest && (quotient & 1))) ++value;
    return static_cast<std::uint64_t>(std::min<unsigned __int128>(value, 100));
}

std::optional<std::uint64_t> charge_remaining(const std::filesystem::path& dir) {
    if (auto capacity = read_int(dir / "capacity"); capacity && *capacity >= 0)
        return static_cast<std::uint64_t>(std::min<std::int64_t>(*capacity, 100));
    // energy_* is in µWh and charge_* in µAh: only ever divide within one family.
    if (auto p = percent(read_uint(dir / "energy_now"), read_uint(dir / "energy_full"))) return p;
    return percent(read_uint(dir / "charge_now"), read_uint(dir / "charge_full"));
}

}  // namespace

Instances read_batteries(const Root& root) {
    Instances out;
    auto base = root / "/sys/class/power_supply";
    for (const auto& name : list_dir(base)) {
        auto dir = base / name;
        if (read_line(dir / "type") != "Battery") continue;
        // Mice, keyboards and pads report their batteries here too, with scope Device.
        if (read_line(dir / "scope") == "Device") continue;
        if (auto present = read_int(dir / "present"); present && *present == 0) continue;
        Instance battery;
        battery.set("DeviceID", name);
        auto charge = charge_remaining(dir);
        battery.set("EstimatedChargeRemaining", charge ? Value(*charge) : Value());
        out.push_back(std::move(battery));
    }
    return out;
}

}  // namespace sysinfo::lnx
