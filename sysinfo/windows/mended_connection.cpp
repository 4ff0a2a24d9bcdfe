/*
 * Wraps a Connection so that Win32_VideoController queries asking for AdapterRAM come back with
 * the registry's size where WMI's is capped. Other queries pass through untouched. The wrapper
 * adds PNPDeviceID to the query when the caller left it out, mends each instance with it, then
 * takes it out again.
 */
#include "mended_connection.h"

#include <algorithm>
#include <utility>

#include "adapter_memory.h"

namespace sysinfo {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Setting bit 0x20 folds case: 'A' (0x41) becomes 'a' (0x61), digits already have
               // it, and '_' turns into 0x7F, which no letter or digit does.
               return (x | 0x20) == (y | 0x20);  // WMI names: letters, digits, underscores
           });
}

bool names(const std::vector<std::string>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& n) { return same_name(n, name); });
}

// Only what the caller asked for: the ID read for the mend stays inside.
Instance without(const Instance& instance, std::string_view name) {
    // Rebuilt from the properties that stay, each with its origin, so a figure saved in
    // Origin::unmended survives.
    Instance out;
    for (const auto& [property, value] : instance.properties())
        if (!same_name(property, name)) out.set(property, value, instance.origin(property));
    return out;
}

class MendedConnection final : public Connection {
  public:
    explicit MendedConnection(std::unique_ptr<Connection> inner) : inner_(std::move(inner)) {}

    Instances instances(std::string_view class_name, const std::vector<std::string>& properties,
                        const std::optional<Filter>& filter) override {
        if (!same_name(class_name, "Win32_VideoController") || !names(properties, "AdapterRAM"))
            return inner_->instances(class_name, properties, filter);
        const bool asked_for_id = names(properties, "PNPDeviceID");
        std::vector<std::string> asked = properties;
        if (!asked_for_id) asked.push_back("PNPDeviceID");
        Instances adapters = inner_->instances(class_name, asked, filter);
        for (auto& adapter : adapters) {
            mend_adapter_ram(adapter, adapter.get("PNPDeviceID"));
            // Only after the mend, which reads the ID from this same instance.
            if (!asked_for_id) adapter = without(adapter, "PNPDeviceID");
        }
        return adapters;
    }

  private:
    std::unique_ptr<Connection> inner_;
};

}  // namespace

std::unique_ptr<Connection> with_mended_adapter_memory(std::unique_ptr<Connection> connection) {
    return std::make_unique<MendedConnection>(std::move(connection));
}

}  // namespace sysinfo
