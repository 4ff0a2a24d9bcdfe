/*
 * Turns the kernel's IPv4 and IPv6 route tables into lists of default routes through a gateway,
 * and picks the IPv4 interface with the lowest metric. Both scans split the text into words, drop
 * a line whose needed fields do not parse, filter on destination, gateway and flags, and print the
 * gateway with inet_ntop. The IPv4 list goes through ReadScope::shared; the IPv6 table is read on
 * each call.
 */
#include "routes.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <cstring>

#include "sysinfo/read_scope.h"
#include "words.h"

namespace sysinfo::lnx {
namespace {

constexpr unsigned ROUTE_UP = 0x0001;       // RTF_UP
constexpr unsigned ROUTE_GATEWAY = 0x0002;  // RTF_GATEWAY
constexpr unsigned ROUTE_REJECT = 0x0200;   // RTF_REJECT

// The whole text must be hex digits that fit T: "1G" and "0x10" fail because from_chars stops
// early, and "100" into a byte fails as out of range.
template <typename T>
bool parse_hex(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::vector<DefaultRoute> scan_ipv4_default_routes(const Root& root) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the addresses are the
    // kernel's 32-bit words printed in hex, so their bytes are in host order.
    std::vector<DefaultRoute> routes;
    const std::string data = read_file(root / "/proc/net/route").value_or(std::string());
    const auto lines = lines_of(data);
    // Starts at 1 because the first line holds the column titles.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = words_of(lines[i]);
        if (f.size() < 8) continue;
        std::uint32_t destination = 0, gateway = 0, mask = 0, flags = 0, metric = 0;
        if (!parse_hex(f[1], destination) || !parse_hex(f[2], gateway) || !parse_hex(f[3], flags) ||
            !parse_hex(f[7], mask))
            continue;
        // The metric is decimal, unlike the fields around it. One that does not parse stays 0 and
        // the route is kept.
        std::from_chars(f[6].data(), f[6].data() + f[6].size(), metric);
        if (destination != 0 || mask != 0 || gateway == 0) continue;
        if ((flags & ROUTE_UP) == 0 || (flags & ROUTE_GATEWAY) == 0 || (flags & ROUTE_REJECT))
            continue;
        in_addr address{};
        // Copied without a byte swap: on a little-endian machine 0101A8C0 lies in memory as C0 A8
        // 01 01, which prints as 192.168.1.1.
        std::memcpy(&address.s_addr, &gateway, sizeof gateway);
        char text[INET_ADDRSTRLEN] = {};
        if (!::inet_ntop(AF_INET, &address, text, sizeof text)) continue;
        routes.push_back({std::string(f[0]), text, metric});
    }
    return routes;
}

}  // namespace

std::vector<DefaultRoute> ipv4_default_routes(const Root& root) {
    // Wanted by the interface configurations and by the host's address: read once per reading.
    return ReadScope::shared<std::vector<DefaultRoute>>(
        "ipv4 default routes under " + root.dir.string(),
        [&] { return scan_ipv4_default_routes(root); });
}

std::vector<DefaultRoute> ipv6_default_routes(const Root& root) {
    // dest dest_len src src_len next_hop metric refcnt use flags iface, all hex.
    std::vector<DefaultRoute> routes;
    const std::string data = read_file(root / "/proc/net/ipv6_route").value_or(std::string());
    for (const auto line : lines_of(data)) {
        const auto f = words_of(line);
        // The 32 digits checked here keep every substr of the next hop below in range.
        if (f.size() < 10 || f[0].size() != 32 || f[4].size() != 32) continue;
        unsigned dest_len = 0, flags = 0;
        std::uint32_t metric = 0;
        if (!parse_hex(f[1], dest_len) || !parse_hex(f[5], metric) || !parse_hex(f[8], flags))
            continue;
        const std::string zeros(32, '0');
        if (dest_len != 0 || f[0] != zeros || f[4] == zeros) continue;
        if ((flags & ROUTE_UP) == 0 || (flags & ROUTE_GATEWAY) == 0 || (flags & ROUTE_REJECT))
            continue;
        in6_addr hop{};
        bool ok = true;
        // Two digits make one byte, in the order written, so no host byte order comes in.
        for (int b = 0; b < 16 && ok; ++b) ok = parse_hex(f[4].substr(b * 2, 2), hop.s6_addr[b]);
        char text[INET6_ADDRSTRLEN] = {};
        if (!ok || !::inet_ntop(AF_INET6, &hop, text, sizeof text)) continue;
        routes.push_back({std::string(f[9]), text, metric});
    }
    return routes;
}

std::string default_route_interface(const Root& root) {
    const DefaultRoute* best = nullptr;
    auto routes = ipv4_default_routes(root);
    // The strict comparison keeps the earlier of equal metrics: of 100, 50, 50 the second route
    // wins.
    for (const auto& route : routes)
        if (!best || route.metric < best->metric) best = &route;
    return best ? best->interface : std::string();
}

}  // namespace sysinfo::lnx
