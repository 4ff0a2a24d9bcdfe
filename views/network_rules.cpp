/*
 * Joins IP-enabled network configurations with their adapters and decides what can be written of
 * them. read_interface_rows fetches both lists, adapter_of pairs them by InterfaceIndex, and
 * interface_link turns the pair into a name and a connected flag. joined_list and card_can_show
 * look at the configuration's values alone.
 */
#include "network_rules.h"

#include "sysinfo/wmi_codes.h"
#include "text.h"

namespace views {

InterfaceRows read_interface_rows(sysinfo::Connection& w) {
    InterfaceRows rows;
    // InterfaceIndex is asked for in both queries because adapter_of has nothing else to match on.
    rows.configs = w.instances("Win32_NetworkAdapterConfiguration",
                               {"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet",
                                "DefaultIPGateway", "DNSServerSearchOrder"},
                               sysinfo::Filter{"IPEnabled", true});
    rows.adapters = w.instances("Win32_NetworkAdapter",
                                {"InterfaceIndex", "NetConnectionID", "NetConnectionStatus"});
    return rows;
}

const sysinfo::Instance* adapter_of(const sysinfo::Instance& config,
                                    const sysinfo::Instances& adapters) {
    const sysinfo::Value& index = config.get("InterfaceIndex");
    for (const auto& adapter : adapters)
        if (sysinfo::values_equal(adapter.get("InterfaceIndex"), index)) return &adapter;
    return nullptr;
}

InterfaceLink interface_link(const sysinfo::Instance& config, const sysinfo::Instances& adapters) {
    const sysinfo::Instance* adapter = adapter_of(config, adapters);
    if (!adapter) return {"Unknown", false};
    return {
        text_of(adapter->get("NetConnectionID")),
        sysinfo::values_equal(adapter->get("NetConnectionStatus"), sysinfo::NET_STATUS_CONNECTED)};
}

std::optional<std::string> joined_list(const sysinfo::Value& value) {
    // An empty list still gives a text, so it counts as joinable.
    if (auto* list = std::get_if<sysinfo::Texts>(&value)) return join(*list, ", ");
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

bool card_can_show(const sysinfo::Instance& config) {
    // Null passes here but not for IPAddress and IPSubnet, which must join: a configuration
    // without a gateway can still be shown.
    const auto optional_joins = [&](std::string_view property) {
        const sysinfo::Value& value = config.get(property);
        return sysinfo::is_null(value) || joined_list(value).has_value();
    };
    return joined_list(config.get("IPAddress")) && joined_list(config.get("IPSubnet")) &&
           optional_joins("DefaultIPGateway") && optional_joins("DNSServerSearchOrder");
}

}  // namespace views
