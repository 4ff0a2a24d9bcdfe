// WmiMonitorBasicDisplayParams and WmiMonitorConnectionParams: one instance per connected DRM
// connector with a valid EDID. The built-in panel comes first, as the display the view
// describes (the video controller's resolution is that panel's too); then the others in the
// kernel's order: by card, then by connector id (by name where the kernel does not say).
#include <algorithm>
#include <tuple>

#include "gpu.h"
#include "readers.h"
#include "sysinfo/edid.h"
#include "sysinfo/read_scope.h"
#include "sysinfo/wmi_codes.h"

namespace sysinfo::lnx {
namespace {

struct Connector {
    unsigned card = 0;
    std::string connector;            // "eDP-1"
    std::string entry;                // "card0-eDP-1"
    std::optional<std::uint64_t> id;  // the kernel's connector id, its order of connectors
};

// "card12-HDMI-A-1" -> {12, "HDMI-A-1"}; anything else (renderD128, card0, version) -> nullopt.
std::optional<Connector> parse_entry(const std::string& name) {
    if (!name.starts_with("card")) return std::nullopt;
    std::size_t dash = name.find('-', 4);
    if (dash == std::string::npos || dash == 4 || dash + 1 == name.size()) return std::nullopt;
    unsigned card = 0;
    for (std::size_t i = 4; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || card > 100000) return std::nullopt;
        card = card * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return Connector{card, name.substr(dash + 1), name, std::nullopt};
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

// What Windows says of the connector (D3DKMDT_VIDEO_OUTPUT_TECHNOLOGY): built in, or the kind
// of plug.
std::uint64_t output_technology(std::string_view connector) {
    constexpr std::uint64_t OTHER = 0xFFFFFFFFu;
    if (is_built_in_connector(connector)) return VIDEO_OUTPUT_INTERNAL;
    struct Kind {
        std::string_view prefix;
        std::uint64_t code;
    };
    static constexpr Kind KINDS[] = {{"VGA-", 0}, {"DVI-", 4}, {"HDMI-", 5}, {"DP-", 10}};
    for (const auto& kind : KINDS)
        if (connector.starts_with(kind.prefix)) return kind.code;
    return OTHER;
}

struct Monitor {
    Connector connector;
    EdidImageSize size;
};

// The connected connectors with a valid EDID, the built-in panel first.
std::vector<Monitor> scan_monitors(const Root& root) {
    auto drm = root / "/sys/class/drm";
    std::vector<Connector> connectors;
    for (const auto& name : list_dir(drm))
        if (auto c = parse_entry(name)) {
            c->id = read_uint(drm / name / "connector_id");
            connectors.push_back(std::move(*c));
        }
    std::sort(connectors.begin(), connectors.end(), [](const Connector& a, const Connector& b) {
        if (a.card != b.card) return a.card < b.card;
        if (a.id && b.id && *a.id != *b.id) return *a.id < *b.id;
        return natural_less(a.connector, b.connector);
    });
    std::stable_partition(connectors.begin(), connectors.end(),
                          [](const Connector& c) { return is_built_in_connector(c.connector); });

    std::vector<Monitor> out;
    for (const auto& c : connectors) {
        auto dir = drm / c.entry;
        if (read_line(dir / "status") != "connected") continue;
        auto edid = read_file(dir / "edid", 64 * 1024);
        if (!edid) continue;
        auto size = edid_image_size(*edid);
        if (!size) continue;
        out.push_back({c, *size});
    }
    return out;
}

// Wanted by both classes (the sizes and the connections): read once per view, or per report.
std::vector<Monitor> connected_monitors(const Root& root) {
    return ReadScope::shared<std::vector<Monitor>>("monitors under " + root.dir.string(),
                                                   [&] { return scan_monitors(root); });
}

// One instance per connected monitor, named as WMI names it, with `fill` adding the class's
// own properties.
template <typename Fill>
Instances per_monitor(const Root& root, Fill fill) {
    Instances out;
    for (const auto& m : connected_monitors(root)) {
        Instance instance;
        instance.set("InstanceName", m.connector.entry);
        instance.set("Active", true);
        fill(instance, m);
        out.push_back(std::move(instance));
    }
    return out;
}

}  // namespace

Instances read_monitor_params(const Root& root) {
    return per_monitor(root, [](Instance& monitor, const Monitor& m) {
        monitor.set("MaxHorizontalImageSize", std::uint64_t{m.size.width_cm});
        monitor.set("MaxVerticalImageSize", std::uint64_t{m.size.height_cm});
        mend_screen_size(monitor, m.size);
    });
}

Instances read_monitor_connections(const Root& root) {
    return per_monitor(root, [](Instance& connection, const Monitor& m) {
        connection.set("VideoOutputTechnology", output_technology(m.connector.connector));
    });
}

}  // namespace sysinfo::lnx
