#include "driver_rules.h"

#include <algorithm>

#include "sysinfo/read_scope.h"
#include "text.h"

namespace views {

namespace {

// valid_utf8(text_of(value)), without a copy of a text that holds its own.
std::string mended_text(const sysinfo::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return valid_utf8(*text);
    return valid_utf8(text_of(value));
}

// display_value(text) appended, copied only where the rule changes it.
void append_shown(std::string& out, const std::string& text) {
    if (needs_display_value(text))
        out += display_value(text);
    else
        out += text;
}

}  // namespace

std::vector<SignedDriver> signed_drivers(const sysinfo::Instances& drivers) {
    std::vector<SignedDriver> out;
    out.reserve(drivers.size());
    for (const auto& driver : drivers) {
        const sysinfo::Value& name = driver.get("DeviceName");
        if (sysinfo::is_null(name)) continue;
        // Mended before they are compared, so a name with a broken byte sorts and meets its
        // twins as it is shown, live and replayed alike (a recording holds the mended text).
        std::string name_text = mended_text(name);
        // Each part as a view shows it, so the summary, which reads the providers directly,
        // leaves out, orders and keeps the drivers as the view does.
        std::string line;
        append_shown(line, name_text);
        if (line.empty()) continue;
        std::string version = mended_text(driver.get("DriverVersion"));
        line.reserve(line.size() + 2 + version.size());
        line += " v";
        append_shown(line, version);
        out.push_back({std::move(name_text), std::move(version), std::move(line)});
    }
    // Their places sorted, not the drivers: each comparison reads the texts once, and a move
    // costs a pointer, not three strings.
    std::vector<SignedDriver*> order;
    order.reserve(out.size());
    for (auto& driver : out) order.push_back(&driver);
    std::sort(order.begin(), order.end(), [](const SignedDriver* a, const SignedDriver* b) {
        const int line = a->line.compare(b->line);
        return line != 0 ? line < 0 : a->name < b->name;
    });
    std::vector<SignedDriver> sorted;
    sorted.reserve(order.size());
    for (SignedDriver* driver : order)
        if (sorted.empty() || sorted.back().line != driver->line)
            sorted.push_back(std::move(*driver));
    return sorted;
}

namespace {

// The rows a list was made of, held so that no other rows can have their bodies.
struct KeptDrivers {
    sysinfo::Instances rows;
    SharedDrivers drivers;
};

}  // namespace

SharedDrivers shared_signed_drivers(const sysinfo::Instances& drivers) {
    auto make = [&] {
        return std::make_shared<const std::vector<SignedDriver>>(signed_drivers(drivers));
    };
    if (!sysinfo::ReadScope::is_open()) return make();
    // Rows are the same rows where each holds the same body.
    std::string key = "signed drivers of ";
    key.reserve(key.size() + drivers.size() * sizeof(const void*));
    for (const auto& driver : drivers) {
        const void* body = driver.shared_body();
        key.append(reinterpret_cast<const char*>(&body), sizeof body);
    }
    return sysinfo::ReadScope::shared<std::shared_ptr<const KeptDrivers>>(
               key,
               [&] {
                   return std::make_shared<const KeptDrivers>(KeptDrivers{drivers, make()});
               })
        ->drivers;
}

}  // namespace views
