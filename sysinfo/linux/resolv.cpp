/*
 * Finds the DNS servers a root is set up with, from the nameserver lines of resolv.conf, in file
 * order and without duplicates. Where that names only local stubs, the servers behind them are
 * looked up in systemd-resolved's own file.
 */
#include "resolv.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

#include "addresses.h"
#include "words.h"

namespace sysinfo::lnx {
namespace {

bool is_address(const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, text.c_str(), buffer) == 1 ||
           ::inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

Texts nameservers(const std::filesystem::path& file) {
    Texts servers;
    auto data = read_file(file, 256 * 1024);
    if (!data) return servers;
    for (const auto line : lines_of(*data)) {
        const auto words = words_of(line);
        if (words.size() < 2 || words[0] != "nameserver") continue;
        // inet_pton takes no zone suffix, so it has to go before the check.
        const std::string address = strip_zone(std::string(words[1]));
        if (is_address(address) &&
            std::find(servers.begin(), servers.end(), address) == servers.end())
            servers.push_back(address);
    }
    return servers;
}

bool is_stub(std::string_view address) {
    return address == "127.0.0.53" || address == "127.0.0.54";
}

}  // namespace

Texts dns_servers(const Root& root) {
    Texts servers = nameservers(root / "/etc/resolv.conf");
    // all_of is true for an empty list, hence the first test. One server that is no stub keeps the
    // list as it stands.
    if (!servers.empty() && std::all_of(servers.begin(), servers.end(), is_stub)) {
        Texts upstream = nameservers(root / "/run/systemd/resolve/resolv.conf");
        if (!upstream.empty()) return upstream;
    }
    return servers;
}

}  // namespace sysinfo::lnx
