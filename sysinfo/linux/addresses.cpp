/*
 * Lists the machine's IPv4 and IPv6 addresses as text with their prefix lengths, and formats masks
 * and addresses. addresses_for goes on to live_addresses only when is_live_root accepts the root.
 * The list then comes through ReadScope::shared, with dump_addresses as the function that walks
 * what getifaddrs returns. A failed getifaddrs gives an empty list, just as no addresses would.
 */
#include "addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <bit>
#include <cstdint>
#include <system_error>

#include "sysinfo/read_scope.h"

namespace sysinfo::lnx {
namespace {

// Counts the mask's set bits, which needs no byte-order conversion: swapping bytes does not change
// their number. A missing mask gives 0.
unsigned prefix_of(const sockaddr* mask) {
    if (!mask) return 0;
    unsigned bits = 0;
    if (mask->sa_family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(mask);
        bits =
            static_cast<unsigned>(std::popcount(static_cast<std::uint32_t>(in->sin_addr.s_addr)));
    } else if (mask->sa_family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(mask);
        for (unsigned char byte : in6->sin6_addr.s6_addr) bits += std::popcount(byte);
    }
    return bits;
}

InterfaceAddresses dump_addresses() {
    InterfaceAddresses out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!it->ifa_addr || !it->ifa_name) continue;
        int family = it->ifa_addr->sa_family;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = nullptr;
        if (family == AF_INET)
            raw = &reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr;
        else if (family == AF_INET6)
            raw = &reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr;
        else
            continue;
        if (!::inet_ntop(family, raw, text, sizeof text)) continue;
        out.push_back({it->ifa_name, family, text, prefix_of(it->ifa_netmask)});
    }
    ::freeifaddrs(list);
    return out;
}

}  // namespace

InterfaceAddresses live_addresses() {
    // Two dumps from the kernel (the links, then the addresses), wanted by the interface
    // configurations and by the host's address: asked once per reading.
    return ReadScope::shared<InterfaceAddresses>("interface addresses", dump_addresses);
}

bool is_live_root(const Root& root) {
    std::error_code ec;
    // With ec a root that cannot be examined does not throw; it counts as not live.
    return root.dir == "/" || std::filesystem::equivalent(root.dir, "/", ec);
}

InterfaceAddresses addresses_for(const Root& root) {
    return is_live_root(root) ? live_addresses() : InterfaceAddresses{};
}

std::string ipv4_mask(unsigned prefix_length) {
    if (prefix_length > 32) prefix_length = 32;
    // Prefix 0 is set apart because shifting a 32-bit value by 32 is undefined. For 20 the shift
    // is 12: 0xfffff000, or 255.255.240.0.
    std::uint32_t mask = prefix_length == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix_length);
    return std::to_string(mask >> 24) + '.' + std::to_string((mask >> 16) & 0xff) + '.' +
           std::to_string((mask >> 8) & 0xff) + '.' + std::to_string(mask & 0xff);
}

std::string strip_zone(std::string_view address) {
    return std::string(address.substr(0, address.find('%')));
}

}  // namespace sysinfo::lnx
