// The Linux OS facts read under a root directory, with the resolver and the address source
// replaceable, so fixture trees can stand in for the machine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addresses.h"
#include "sysfs.h"
#include "sysinfo/os_facts.h"

namespace sysinfo::lnx {

// The IPv4 addresses (dotted) that resolving a host name gives, in the resolver's order.
// Throws std::runtime_error when the name cannot be resolved.
using Ipv4Resolver = std::function<std::vector<std::string>(const std::string& host)>;
std::vector<std::string> resolve_ipv4(const std::string& host);  // getaddrinfo

struct OsFactSources {
    Root root;
    std::function<InterfaceAddresses()> addresses = live_addresses;
    Ipv4Resolver resolve = resolve_ipv4;
};

std::unique_ptr<OsFacts> os_facts_at(OsFactSources sources);

// Online memory blocks times the block size; MemTotal where there are no blocks.
// nullopt when neither can be read.
std::optional<std::uint64_t> total_memory_at(const Root& root);
OsIdentity os_identity_at(const Root& root);
// The IPv4 address, among `addresses`, of the interface that carries the default route; ""
// when there is no such route or it has none. The mend of choose_host_ipv4 (host_ipv4.h).
std::string default_route_ipv4_at(const Root& root, const InterfaceAddresses& addresses);

}  // namespace sysinfo::lnx
