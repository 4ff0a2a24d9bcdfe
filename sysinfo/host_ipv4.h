// The host's primary IPv4 address, one rule for every platform: what resolving the host name
// gives, mended where that is only loopback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sysinfo {

// True for dotted-quad text in 127.0.0.0/8.
bool is_loopback_ipv4(std::string_view dotted);

// From the addresses resolving `host` gave (dotted, in the resolver's order): the first that is
// not loopback. When all are loopback (Debian's /etc/hosts names the host 127.0.1.1, Wine
// answers 127.0.0.1), `routed()`: the address of the interface carrying the default route, ""
// when there is none; else the first answer. `routed` is called only then. Throws
// std::runtime_error naming `host` when resolving gave nothing.
std::string choose_host_ipv4(const std::string& host, const std::vector<std::string>& resolved,
                             const std::function<std::string()>& routed);

}  // namespace sysinfo
