// Win32_NetworkAdapter and Win32_NetworkAdapterConfiguration from /sys/class/net, the route
// tables, the resolver configuration and the interface addresses.
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

#include "addresses.h"
#include "hardware_name.h"
#include "readers.h"
#include "resolv.h"
#include "routes.h"
#include "sysinfo/read_scope.h"
#include "sysinfo/wmi_codes.h"

namespace sysinfo::lnx {
namespace {

constexpr std::int64_t TYPE_ETHER = 1;
constexpr std::int64_t TYPE_LOOPBACK = 772;
constexpr std::uint64_t FLAG_UP = 0x1;
constexpr std::uint64_t FLAG_LOOPBACK = 0x8;

struct Link {
    std::string name;
    std::filesystem::path dir;
    std::optional<std::uint64_t> ifindex;
    std::optional<std::int64_t> type;
    std::optional<std::uint64_t> flags;
    bool physical = false;
    bool wireless = false;               // Wi-Fi, mobile broadband, Bluetooth PAN: no wired port
    std::optional<std::string> devtype;  // DEVTYPE of its uevent
    bool bridge = false;                 // a "bridge" folder (virtual links only)
    bool tun = false;                    // a "tun_flags" file (virtual links only)
    std::optional<std::string> address;  // the "address" file, as read
};

bool under(const std::filesystem::path& real, const std::filesystem::path& base) {
    auto r = real.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++r)
        if (r == real.end() || *r != *b) return false;
    return true;
}

bool is_up(const Link& link) {
    if (link.flags) return (*link.flags & FLAG_UP) != 0;
    auto state = read_line(link.dir / "operstate");
    return state == "up" || state == "unknown";
}

// Every interface but loopback, in ifindex order. Each interface's files are read once, from
// its folder, for both classes.
std::vector<Link> scan_links(const Root& root) {
    std::vector<Link> links;
    auto base = root / "/sys/class/net";
    // Nothing can be under a folder that is not there; asked once, for the first interface
    // with a device.
    std::optional<std::optional<std::filesystem::path>> virtual_base;
    const DirReader in_base(base, DirReader::ForListing{});
    for (const auto& name : in_base.list()) {
        Link link;
        link.name = name;
        link.dir = base / name;
        const DirReader dir(in_base, name.c_str());
        link.type = dir.read_int("type");
        link.flags = dir.read_uint("flags");
        if (link.type == TYPE_LOOPBACK || (link.flags && (*link.flags & FLAG_LOOPBACK))) continue;
        if (!link.type && !link.flags && !dir.read_line("ifindex")) continue;  // not an interface
        link.ifindex = dir.read_uint("ifindex");
        if (dir.exists("device")) {
            auto real = dir.real_path();
            if (!real) real = real_path(link.dir);
            if (!virtual_base) virtual_base = real_path(root / "/sys/devices/virtual");
            link.physical = real && !(*virtual_base && under(*real, **virtual_base));
        }
        link.devtype = dir.uevent_value("uevent", "DEVTYPE");
        link.wireless = dir.exists("phy80211") || dir.exists("wireless") ||
                        link.devtype == "wlan" || link.devtype == "wwan" ||
                        link.devtype == "bluetooth";
        if (!link.physical) {
            link.bridge = dir.exists("bridge");
            link.tun = !link.bridge && dir.exists("tun_flags");
        }
        link.address = dir.read_line("address");
        links.push_back(std::move(link));
    }
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        // Interfaces without an index go last.
        if (a.ifindex.has_value() != b.ifindex.has_value()) return a.ifindex.has_value();
        return a.ifindex && *a.ifindex < *b.ifindex;
    });
    return links;
}

// The interfaces, wanted by both classes (the adapters and their configurations): scanned
// once per view, or per report.
std::vector<Link> read_links(const Root& root) {
    return ReadScope::shared<std::vector<Link>>("network interfaces under " + root.dir.string(),
                                                [&] { return scan_links(root); });
}

Value adapter_type(const Link& link) {
    if (!link.physical) return {};  // bridges, veth, tun... are not ports of this machine
    if (link.wireless) return std::string("Wireless");
    if (link.type == TYPE_ETHER) return std::string(ADAPTER_TYPE_ETHERNET);
    return {};
}

std::string virtual_name(const Link& link) {
    std::string kind;
    const auto& devtype = link.devtype;
    if (link.bridge || devtype == "bridge")
        kind = "Virtual Ethernet Bridge";
    else if (link.tun)
        kind = "Virtual TUN/TAP Adapter";
    else if (devtype == "vlan")
        kind = "Virtual VLAN Adapter";
    else if (devtype == "bond")
        kind = "Virtual Bond Adapter";
    else if (devtype == "vxlan")
        kind = "Virtual VXLAN Adapter";
    else if (devtype == "wireguard")
        kind = "Virtual WireGuard Adapter";
    else if (link.type == TYPE_ETHER)
        kind = "Virtual Ethernet Adapter";
    else
        kind = "Virtual Network Adapter";
    return kind + " (" + link.name + ")";
}

Value adapter_name(const Root& root, const Link& link, HardwareNames& names) {
    if (!link.physical) return virtual_name(link);
    if (auto id = find_hardware(root, link.dir / "device")) return names.name(*id);
    return std::string(link.wireless ? "Wireless Network Adapter (" : "Network Adapter (") +
           link.name + ")";
}

std::uint64_t connection_status(const Link& link) {
    if (!is_up(link)) return NET_STATUS_DISCONNECTED;
    auto state = read_line(link.dir / "operstate");
    if (state == "up") return NET_STATUS_CONNECTED;
    // Some drivers (tun, a few Wi-Fi ones) never set an operstate; then the carrier tells.
    // Reading carrier fails (EINVAL) when the link is down, which reads as no carrier.
    if ((!state || state == "unknown") && read_int(link.dir / "carrier") == 1)
        return NET_STATUS_CONNECTED;
    return NET_STATUS_MEDIA_DISCONNECTED;
}

Value mac_address(const Link& link) {
    const auto& text = link.address;
    if (!text || text->size() != 17) return {};  // tun and other links without a MAC
    std::string out = *text;
    bool all_zero = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        if (i % 3 == 2) {
            if (c != ':') return {};
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        if (c != '0') all_zero = false;
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (all_zero) return {};
    return out;
}

// getifaddrs names an IPv4 address by its label, "eth0:1" for an alias made by ifupdown or
// ifconfig; device names cannot hold ':', so the part before it is the interface.
std::string_view interface_of(std::string_view label) { return label.substr(0, label.find(':')); }

Value list_or_null(Texts texts) {
    if (texts.empty()) return {};
    return texts;
}

}  // namespace

Instances read_network_adapters(const Root& root) {
    Instances out;
    HardwareNames names(root);
    for (const auto& link : read_links(root)) {
        Instance adapter;
        adapter.set("AdapterType", adapter_type(link));
        adapter.set("Name", adapter_name(root, link, names));
        adapter.set("InterfaceIndex", link.ifindex ? Value(*link.ifindex) : Value());
        adapter.set("NetConnectionID", link.name);
        adapter.set("NetConnectionStatus", connection_status(link));
        adapter.set("PhysicalAdapter", link.physical);
        adapter.set("MACAddress", mac_address(link));
        out.push_back(std::move(adapter));
    }
    return out;
}

Instances read_network_configurations(const Root& root, const InterfaceAddresses& addresses) {
    Instances out;
    auto links = read_links(root);
    if (links.empty()) return out;
    auto routes4 = ipv4_default_routes(root);
    auto routes6 = ipv6_default_routes(root);
    Texts dns = dns_servers(root);
    // The resolver's servers are system-wide; show them on the interfaces that lead out (a
    // default route), so a container bridge does not appear to have DNS of its own. Without
    // any default route every interface may be the way out.
    auto leads_out = [&](const std::string& name) {
        if (routes4.empty() && routes6.empty()) return true;
        for (const auto* routes : {&routes4, &routes6})
            for (const auto& route : *routes)
                if (route.interface == name) return true;
        return false;
    };
    for (const auto& link : links) {
        Texts ips4, masks4, ips6, masks6;
        for (const auto& a : addresses) {
            if (interface_of(a.interface) != link.name) continue;
            if (a.family == AF_INET) {
                ips4.push_back(strip_zone(a.address));
                masks4.push_back(ipv4_mask(a.prefix_length));
            } else if (a.family == AF_INET6) {
                ips6.push_back(strip_zone(a.address));
                masks6.push_back(std::to_string(std::min(a.prefix_length, 128u)));
            }
        }
        Texts ips = ips4, masks = masks4;
        ips.insert(ips.end(), ips6.begin(), ips6.end());
        masks.insert(masks.end(), masks6.begin(), masks6.end());
        bool enabled = is_up(link) && !ips.empty();

        Texts gateways;
        for (const auto* routes : {&routes4, &routes6})
            for (const auto& route : *routes)
                if (route.interface == link.name &&
                    std::find(gateways.begin(), gateways.end(), route.gateway) == gateways.end())
                    gateways.push_back(route.gateway);

        Instance config;
        config.set("IPEnabled", enabled);
        config.set("InterfaceIndex", link.ifindex ? Value(*link.ifindex) : Value());
        config.set("MACAddress", mac_address(link));
        // As on Windows, an interface without IP carries no IP settings at all.
        config.set("IPAddress", enabled ? Value(ips) : Value());
        config.set("IPSubnet", enabled ? Value(masks) : Value());
        config.set("DefaultIPGateway", enabled ? list_or_null(gateways) : Value());
        config.set("DNSServerSearchOrder",
                   enabled && leads_out(link.name) ? list_or_null(dns) : Value());
        out.push_back(std::move(config));
    }
    return out;
}

Instances read_network_configurations(const Root& root) {
    return read_network_configurations(root, addresses_for(root));
}

}  // namespace sysinfo::lnx
