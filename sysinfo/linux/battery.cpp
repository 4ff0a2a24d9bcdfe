// Win32_Battery from the system batteries under /sys/class/power_supply.
#include <algorithm>
#include <cstdint>

#include "readers.h"

namespace sysinfo::lnx {
namespace {

// now/full as a whole percent, rounded, within 0..100.
std::optional<std::uint64_t> percent(std::optional<std::uint64_t> now,
                                     std::optional<std::uint64_t> full) {
    if (!now || !full || *full == 0) return std::nullopt;
    if (*now >= *full) return 100;
    // 100 now / full to the nearest whole, a half to the even one, in whole numbers (no maths
    // library for the report to load). Counters too large for 100 now are halved together,
    // as a floating-point division would have lost their last bits.
    std::uint64_t n = *now, f = *full;
    while (f > UINT64_MAX / 100) n >>= 1, f >>= 1;
    const std::uint64_t quotient = 100 * n / f, remainder = 100 * n % f, rest = f - remainder;
    return quotient + (remainder > rest || (remainder == rest && (quotient & 1)) ? 1 : 0);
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
