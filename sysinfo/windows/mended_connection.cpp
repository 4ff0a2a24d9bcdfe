/*
 * Wraps a Connection so that certain reads come back with corrected values. instances looks in
 * MENDS for a row whose class and trigger property were asked for, adds the ID property to the
 * inner query if it is missing, applies the mend to each returned row, and then removes an ID the
 * caller did not ask for. Other reads go to the inner connection unchanged.
 */
#include "mended_connection.h"

#include <algorithm>
#include <utility>

#include "adapter_memory.h"
#include "monitor_edid.h"

namespace sysinfo {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);  // WMI names: letters, digits, underscores
           });
}

bool names(const std::vector<std::string>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& n) { return same_name(n, name); });
}

// Only what the caller asked for: the ID read for the mend stays inside.
Instance without(const Instance& instance, std::string_view name) {
    // Each kept property takes its origin along, so the unmended value that a mend recorded there
    // survives the copy.
    Instance out;
    for (const auto& [property, value] : instance.properties())
        if (!same_name(property, name)) out.set(property, value, instance.origin(property));
    return out;
}

// A class the program mends from a property the caller may not have asked for.
struct Mend {
    std::string_view class_name;
    std::string_view trigger;  // the property whose value is mended
    std::string_view id;       // what the mend looks the device up by
    void (*apply)(Instance&, const Value&);
};

void mend_memory(Instance& adapter, const Value& id) { mend_adapter_ram(adapter, id); }
void mend_monitor(Instance& monitor, const Value& id) { mend_monitor_size(monitor, id); }

// instances stops at the first row that fits the class and trigger, so a second row for the same
// pair would never run.
constexpr Mend MENDS[] = {
    {"Win32_VideoController", "AdapterRAM", "PNPDeviceID", mend_memory},
    {"WmiMonitorBasicDisplayParams", "MaxHorizontalImageSize", "InstanceName", mend_monitor},
};

class MendedConnection final : public Connection {
  public:
    explicit MendedConnection(std::unique_ptr<Connection> inner) : inner_(std::move(inner)) {}

    Instances instances(std::string_view class_name, const std::vector<std::string>& properties,
                        const std::optional<Filter>& filter) override {
        for (const Mend& mend : MENDS) {
            if (!same_name(class_name, mend.class_name) || !names(properties, mend.trigger))
                continue;
            const bool asked_for_id = names(properties, mend.id);
            std::vector<std::string> asked = properties;
            if (!asked_for_id) asked.emplace_back(mend.id);
            Instances rows = inner_->instances(class_name, asked, filter);
            for (auto& row : rows) {
                // A copy, so the ID stays valid while apply changes the row.
                const Value id = row.get(mend.id);
                mend.apply(row, id);
                if (!asked_for_id) row = without(row, mend.id);
            }
            return rows;
        }
        return inner_->instances(class_name, properties, filter);
    }

  private:
    std::unique_ptr<Connection> inner_;
};

}  // namespace

std::unique_ptr<Connection> with_mended_adapter_memory(std::unique_ptr<Connection> connection) {
    return std::make_unique<MendedConnection>(std::move(connection));
}

}  // namespace sysinfo
