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
    // Room for the rows with a name alone: a recording can hold many rows without one.
    std::size_t named = 0;
    for (const auto& driver : drivers) named += !sysinfo::is_null(driver.get("DeviceName"));
    std::vector<SignedDriver> out;
    out.reserve(named);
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
    // costs an index, not two strings.
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int line = out[a].line().compare(out[b].line());
        return line != 0 ? line < 0 : out[a].name() < out[b].name();
    });
    // Each driver moved to its place in the list itself, one cycle of places at a time, so no
    // second list is made: out[i] becomes the driver at order[i].
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i) continue;
        SignedDriver held = std::move(out[i]);
        std::size_t to = i;
        while (order[to] != i) {
            const std::size_t from = order[to];
            out[to] = std::move(out[from]);
            order[to] = to;
            to = from;
        }
        out[to] = std::move(held);
        order[to] = to;
    }
    // The first of equal lines has the smallest name.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const SignedDriver& a, const SignedDriver& b) {
                              return a.line() == b.line();
                          }),
              out.end());
    return out;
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
