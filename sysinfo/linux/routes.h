// Default routes from /proc/net/route and /proc/net/ipv6_route.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sysfs.h"

namespace sysinfo::lnx {

struct DefaultRoute {
    std::string interface;
    std::string gateway;  // "192.168.1.1", "fe80::1"
    std::uint32_t metric = 0;
};

// Usable default routes through a gateway, in the files' order; junk lines are skipped.
std::vector<DefaultRoute> ipv4_default_routes(const Root& root);
std::vector<DefaultRoute> ipv6_default_routes(const Root& root);

// The interface of the IPv4 default route with the lowest metric, or "" when there is none.
std::string default_route_interface(const Root& root);

}  // namespace sysinfo::lnx
