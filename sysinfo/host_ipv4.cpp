/*
 * Picks the host's address from the resolver's answers, using a strict dotted-quad parser to
 * recognise loopback.
 */
#include "host_ipv4.h"

#include <algorithm>
#include <stdexcept>

namespace sysinfo {

bool is_loopback_ipv4(std::string_view dotted) {
    int parts = 0;
    unsigned first = 0;
    // `<=` gives a trailing dot one more, empty part, which is refused: in "127.0.0." pos reaches
    // 8, the size. Empty text fails the same way.
    for (std::size_t pos = 0; pos <= dotted.size(); ++parts) {
        std::size_t end = std::min(dotted.find('.', pos), dotted.size());
        std::string_view part = dotted.substr(pos, end - pos);
        if (part.empty() || part.size() > 3 || parts == 4) return false;
        unsigned value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value > 255) return false;
        if (parts == 0) first = value;
        // After the last part this is size + 1, which ends the loop.
        pos = end + 1;
    }
    // Short forms such as "127.1" have two parts and are not accepted.
    return parts == 4 && first == 127;
}

std::string choose_host_ipv4(const std::string& host, const std::vector<std::string>& resolved,
                             const std::function<std::string()>& routed) {
    if (resolved.empty())
        throw std::runtime_error("The host name " + host + " has no IPv4 address");
    for (const auto& address : resolved)
        if (!is_loopback_ipv4(address)) return address;
    // The address a person means is the one of the interface that leads out.
    std::string way_out = routed();
    return way_out.empty() ? resolved.front() : way_out;
}

}  // namespace sysinfo
