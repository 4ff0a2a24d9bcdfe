/*
 * Reads the IP-enabled configurations and the unfiltered adapters in two queries, then pairs them
 * in memory instead of querying once per interface. interface_link searches through adapter_of and
 * turns the match into a name and a connected flag.
 */
#include "network_rules.h"

#include "sysinfo/wmi_codes.h"
#include "text.h"

namespace views {

InterfaceRows read_interface_rows(sysinfo::Connection& w) {
    InterfaceRows rows;
    rows.configs = w.instances("Win32_NetworkAdapterConfiguration",
                               {"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet",
                                "DefaultIPGateway", "DNSServerSearchOrder"},
                               sysinfo::Filter{"IPEnabled", true});
    rows.adapters = w.instances("Win32_NetworkAdapter",
                                {"InterfaceIndex", "NetConnectionID", "NetConnectionStatus"});
    return rows;
}

// The result points into `adapters`, so that list must outlive it.
const sysinfo::Instance* adapter_of(const sysinfo::Instance& config,
                                    const sysinfo::Instances& adapters) {
    const sysinfo::Value& index = config.get("InterfaceIndex");
    for (const auto& adapter : adapters)
        if (sysinfo::values_equal(adapter.get("InterfaceIndex"), index)) return &adapter;
    return nullptr;
}

InterfaceLink interface_link(const sysinfo::Instance& config, const sysinfo::Instances& adapters) {
    const sysinfo::Instance* adapter = adapter_of(config, adapters);
    // A configuration without an adapter still gets a link, whose status() reads "Disconnected"; a
    // matched adapter with a null NetConnectionID is named "None" instead.
    if (!adapter) return {"Unknown", false};
    return {
        text_of(adapter->get("NetConnectionID")),
        sysinfo::values_equal(adapter->get("NetConnectionStatus"), sysinfo::NET_STATUS_CONNECTED)};
}

}  // namespace views
