// WmiMonitorBasicDisplayParams: one instance per connected DRM connector with a valid EDID,
// ordered by card number, then by connector name (numbers inside names compare by value).
#include <algorithm>
#include <tuple>

#include "edid.h"
#include "readers.h"

namespace sysinfo::lnx {
namespace {

struct Connector {
    unsigned card = 0;
    std::string connector;  // "eDP-1"
    std::string entry;      // "card0-eDP-1"
};

// "card12-HDMI-A-1" -> {12, "HDMI-A-1"}; anything else (renderD128, card0, version) -> nullopt.
std::optional<Connector> parse_entry(const std::string& name) {
    if (!name.starts_with("card")) return std::nullopt;
    std::size_t dash = name.find('-', 4);
    // Besides a missing dash, this rejects "card-DP-1" (no digits before the dash) and "card0-"
    // (nothing after it).
    if (dash == std::string::npos || dash == 4 || dash + 1 == name.size()) return std::nullopt;
    unsigned card = 0;
    for (std::size_t i = 4; i < dash; ++i) {
        // The limit is tested before the multiplication, so card ends at 100000 * 10 + 9 at most
        // and cannot overflow.
        if (name[i] < '0' || name[i] > '9' || card > 100000) return std::nullopt;
        card = card * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return Connector{card, name.substr(dash + 1), name};
}

// "DP-2" before "DP-10".
bool natural_less(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && a[ie] >= '0' && a[ie] <= '9') ++ie;
            while (je < b.size() && b[je] >= '0' && b[je] <= '9') ++je;
            // Digit runs are compared as text, so a number of any length works without overflow.
            // Once leading zeros are gone the longer run is the larger number: "2" sorts before
            // "10" because 1 digit is fewer than 2. The last digit is kept, so "0" does not become
            // empty.
            auto na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            // The numbers are equal, but their runs may differ in length ("01" and "1"), so each
            // index skips its own run.
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one name is used up here. If only one is, it sorts first; if both are, neither is
    // less, as std::sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

Instances read_monitor_params(const Root& root) {
    auto drm = root / "/sys/class/drm";
    std::vector<Connector> connectors;
    for (const auto& name : list_dir(drm))
        if (auto c = parse_entry(name)) connectors.push_back(std::move(*c));
    std::sort(connectors.begin(), connectors.end(), [](const Connector& a, const Connector& b) {
        if (a.card != b.card) return a.card < b.card;
        return natural_less(a.connector, b.connector);
    });

    Instances out;
    for (const auto& c : connectors) {
        auto dir = drm / c.entry;
        // A status that cannot be read is nullopt, which also differs from "connected", so that
        // connector is skipped.
        if (read_line(dir / "status") != "connected") continue;
        auto edid = read_file(dir / "edid", 64 * 1024);
        if (!edid) continue;
        auto size = edid_image_size(*edid);
        if (!size) continue;
        Instance monitor;
        // The card prefix keeps instances apart when two cards both have a "DP-1".
        monitor.set("InstanceName", c.entry);
        monitor.set("Active", true);
        monitor.set("MaxHorizontalImageSize", std::uint64_t{size->width_cm});
        monitor.set("MaxVerticalImageSize", std::uint64_t{size->height_cm});
        out.push_back(std::move(monitor));
    }
    return out;
}

}  // namespace sysinfo::lnx
