#include "driver_rules.h"

#include <algorithm>

#include "sysinfo/read_scope.h"
#include "text.h"

namespace views {

namespace {

// A value's text mended (valid_utf8) and as a view shows it (display_value), each copied only
// where its rule changes it: a clean text from a recording is read where it is.
class ShownText {
  public:
    explicit ShownText(const sysinfo::Value& value) {
        const auto* own = std::get_if<std::string>(&value);
        if (!own) made_ = text_of(value);
        mended = own ? std::string_view(*own) : std::string_view(made_);
        if (needs_valid_utf8(mended)) {
            mended_made_ = valid_utf8(mended);
            mended = mended_made_;
        }
        shown = mended;
        if (needs_display_value(shown)) {
            shown_made_ = display_value(shown);
            shown = shown_made_;
        }
    }
    ShownText(const ShownText&) = delete;
    ShownText& operator=(const ShownText&) = delete;

    std::string_view mended, shown;

  private:
    std::string made_, mended_made_, shown_made_;
};

}  // namespace

SignedDriver::SignedDriver(std::string_view name, std::string_view shown_name,
                           std::string_view version, std::string_view shown_version)
    : line_name_size_(shown_name.size()) {
    // Room made once, at the line's size: grown after a long name, it would double.
    line_.reserve(shown_name.size() + 2 + shown_version.size());
    line_ += shown_name;
    line_ += " v";
    line_ += shown_version;
    if (name != shown_name || version != shown_version) {
        parts_.reserve(name.size() + version.size());
        parts_ += name;
        parts_ += version;
        parts_name_size_ = name.size();
    }
}

std::string_view SignedDriver::name() const {
    if (parts_.empty()) return std::string_view(line_).substr(0, line_name_size_);
    return std::string_view(parts_).substr(0, parts_name_size_);
}

std::string_view SignedDriver::version() const {
    if (parts_.empty()) return std::string_view(line_).substr(line_name_size_ + 2);
    return std::string_view(parts_).substr(parts_name_size_);
}

std::vector<SignedDriver> signed_drivers(const sysinfo::Instances& drivers) {
    std::vector<SignedDriver> out;
    out.reserve(drivers.size());
    for (const auto& driver : drivers) {
        const sysinfo::Value& name_value = driver.get("DeviceName");
        if (sysinfo::is_null(name_value)) continue;
        // Mended before they are compared, so a name with a broken byte sorts and meets its
        // twins as it is shown, live and replayed alike (a recording holds the mended text).
        // Each part as a view shows it, so the summary, which reads the providers directly,
        // leaves out, orders and keeps the drivers as the view does.
        const ShownText name(name_value);
        if (name.shown.empty()) continue;
        const ShownText version(driver.get("DriverVersion"));
        out.emplace_back(name.mended, name.shown, version.mended, version.shown);
    }
    // Their places sorted, not the drivers: each comparison reads the texts once, and a move
    // costs a pointer, not three strings.
    std::vector<SignedDriver*> order;
    order.reserve(out.size());
    for (auto& driver : out) order.push_back(&driver);
    std::sort(order.begin(), order.end(), [](const SignedDriver* a, const SignedDriver* b) {
        const int line = a->line().compare(b->line());
        return line != 0 ? line < 0 : a->name() < b->name();
    });
    std::vector<SignedDriver> sorted;
    sorted.reserve(order.size());
    for (SignedDriver* driver : order)
        if (sorted.empty() || sorted.back().line() != driver->line())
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
