// The IP addresses of the interfaces. The kernel hands them out through getifaddrs (netlink)
// rather than a file, so the source is separate and the readers take the list as input.
#pragma once

#include <string>
#include <vector>

#include "sysfs.h"
#include "sysinfo/wmi.h"

namespace sysinfo::lnx {

struct InterfaceAddress {
    std::string interface;       // "enp0s31f6"
    int family = 0;              // AF_INET or AF_INET6
    std::string address;         // "192.168.1.20", "fe80::1" (a "%zone" suffix is tolerated)
    unsigned prefix_length = 0;  // 24, 64
};
using InterfaceAddresses = std::vector<InterfaceAddress>;

// Every IPv4 and IPv6 address of the live machine, in the kernel's order; read once per open
// ReadScope.
InterfaceAddresses live_addresses();
// The live addresses when `root` is the machine's own "/", none for a fixture tree (its
// files cannot tell which addresses belong to it).
InterfaceAddresses addresses_for(const Root& root);
bool is_live_root(const Root& root);

// "255.255.255.0" for 24; prefix lengths above 32 are clamped.
std::string ipv4_mask(unsigned prefix_length);
// The address without a "%zone" suffix.
std::string strip_zone(std::string_view address);

// Win32_NetworkAdapterConfiguration composed from the files under `root` and the given
// addresses; read_network_configurations(root) uses addresses_for(root).
Instances read_network_configurations(const Root& root, const InterfaceAddresses& addresses);

}  // namespace sysinfo::lnx
