// How an IP-enabled Win32_NetworkAdapterConfiguration finds its Win32_NetworkAdapter (by
// InterfaceIndex) and what that gives: the interface's name and whether it is connected. The
// network view and the report's summary both ask here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sysinfo/wmi.h"

namespace views {

// The IP-enabled configurations with the addresses the view shows, and the adapters to join
// them with. Both queries throw as Connection::instances does.
struct InterfaceRows {
    sysinfo::Instances configs, adapters;
};
InterfaceRows read_interface_rows(sysinfo::Connection& w);

// The first adapter whose InterfaceIndex equals the configuration's, or nullptr.
const sysinfo::Instance* adapter_of(const sysinfo::Instance& config,
                                    const sysinfo::Instances& adapters);

struct InterfaceLink {
    std::string name;        // NetConnectionID as text, "Unknown" without a matching adapter
    bool connected = false;  // NetConnectionStatus 2
    std::string_view status() const { return connected ? "Connected" : "Disconnected"; }
};

InterfaceLink interface_link(const sysinfo::Instance& config, const sysinfo::Instances& adapters);

// A list property joined by ", " (a lone text counts as a list of one); nullopt for null or any
// other kind of value, which cannot be joined.
std::optional<std::string> joined_list(const sysinfo::Value& value);

// Whether the view can write the configuration's card: IPAddress and IPSubnet join, and the
// gateways and DNS servers are null or join. The view's interface step stops at the first
// that cannot (its error card follows the cards before).
bool card_can_show(const sysinfo::Instance& config);

}  // namespace views
