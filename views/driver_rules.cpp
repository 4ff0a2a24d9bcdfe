#include "driver_rules.h"

#include <algorithm>

#include "text.h"

namespace views {

std::vector<SignedDriver> signed_drivers(const sysinfo::Instances& drivers) {
    std::vector<SignedDriver> out;
    out.reserve(drivers.size());
    for (const auto& driver : drivers) {
        const sysinfo::Value& name = driver.get("DeviceName");
        if (sysinfo::is_null(name)) continue;
        // Mended before they are compared, so a name with a broken byte sorts and meets its
        // twins as it is shown, live and replayed alike (a recording holds the mended text).
        std::string name_text = valid_utf8(text_of(name));
        // Each part as a view shows it, so the summary, which reads the providers directly,
        // leaves out, orders and keeps the drivers as the view does.
        std::string shown_name = display_value(name_text);
        if (shown_name.empty()) continue;
        std::string version = valid_utf8(text_of(driver.get("DriverVersion")));
        std::string line = std::move(shown_name) + " v" + display_value(version);
        out.push_back({std::move(name_text), std::move(version), std::move(line)});
    }
    std::sort(out.begin(), out.end(), [](const SignedDriver& a, const SignedDriver& b) {
        return a.line != b.line ? a.line < b.line : a.name < b.name;
    });
    out.erase(
        std::unique(out.begin(), out.end(),
                    [](const SignedDriver& a, const SignedDriver& b) { return a.line == b.line; }),
        out.end());
    return out;
}

}  // namespace views
