// The network view: a summary card with the host name and its IPv4 address, then one card
// per IP-enabled interface. The interface step is guarded as a whole: a failure keeps the cards
// built so far and appends the red "Network" card.

#include <string>
#include <vector>

#include "network_rules.h"
#include "text.h"
#include "view_support.h"
#include "views.h"

namespace views {

namespace {

using sysinfo::Instance;
using sysinfo::Value;

// A list property joined by ", "; one that cannot be joined fails.
std::string joined_list(const Value& value, std::string_view property) {
    if (auto text = views::joined_list(value)) return *text;
    throw sysinfo::WmiError("The adapter configuration has no usable " + std::string(property));
}

// Gateways and DNS servers: "None" when null or empty.
std::string optional_list(const Value& value, std::string_view property) {
    if (sysinfo::is_null(value)) return std::string(NONE_TEXT);
    std::string text = joined_list(value, property);
    return text.empty() ? std::string(NONE_TEXT) : text;
}

Card summary_card(sysinfo::OsFacts* os) {
    std::string host = std::string(NOT_AVAILABLE), address = std::string(NOT_AVAILABLE);
    try {
        host = detail::os_facts(os).host_name();
        address = detail::or_not_available([&] { return os->host_ipv4(host); });
    } catch (const std::exception&) {
    }
    return Card{"Network Summary", "Hostname: " + host + "\nPrimary IP: " + address, ""};
}

Card interface_card(const Instance& config, const sysinfo::Instances& adapters) {
    const InterfaceLink link = interface_link(config, adapters);
    std::string content;
    content += "MAC: " + text_of(config.get("MACAddress")) + "\n";
    content += "IP: " + joined_list(config.get("IPAddress"), "IPAddress") + "\n";
    content += "Subnet: " + joined_list(config.get("IPSubnet"), "IPSubnet") + "\n";
    content +=
        "Gateway: " + optional_list(config.get("DefaultIPGateway"), "DefaultIPGateway") + "\n";
    content += "DNS: " + optional_list(config.get("DNSServerSearchOrder"), "DNSServerSearchOrder");
    return Card{"Interface: " + link.name, content, std::string(link.status())};
}

void append_interface_cards(sysinfo::Connection* w, std::vector<Card>& cards) {
    try {
        const InterfaceRows rows =
            read_interface_rows(detail::connection(w, sysinfo::NAMESPACE_DEFAULT));
        for (const auto& config : rows.configs)
            cards.push_back(interface_card(config, rows.adapters));
    } catch (const std::exception&) {
        cards.push_back(Card{"Network", "Error retrieving details", "ERROR"});
    }
}

}  // namespace

std::vector<Card> network_view(const MachineAccess& sources) {
    std::vector<Card> cards{summary_card(sources.os)};
    append_interface_cards(sources.w, cards);
    return cards;
}

}  // namespace views
