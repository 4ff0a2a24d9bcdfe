#include "network_rules.h"

#include "text.h"

namespace views {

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
    return {text_of(adapter->get("NetConnectionID")),
            sysinfo::values_equal(adapter->get("NetConnectionStatus"), std::int64_t{2})};
}

}  // namespace views
