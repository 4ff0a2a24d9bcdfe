#include "wmi.h"

#include <algorithm>

namespace sysinfo {

bool is_null(const Value& value) { return std::holds_alternative<std::monostate>(value); }

std::optional<std::int64_t> as_signed(const Value& value) {
    if (auto* s = std::get_if<std::int64_t>(&value)) return *s;
    if (auto* u = std::get_if<std::uint64_t>(&value)) {
        if (*u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(*u);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> as_unsigned(const Value& value) {
    if (auto* u = std::get_if<std::uint64_t>(&value)) return *u;
    if (auto* s = std::get_if<std::int64_t>(&value)) {
        if (*s >= 0) return static_cast<std::uint64_t>(*s);
    }
    return std::nullopt;
}

std::string describe(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(std::uint64_t n) const { return std::to_string(n); }
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
        std::string operator()(const Texts& list) const {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i) out += ", ";
                out += '"' + list[i] + '"';
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

bool values_equal(const Value& a, const Value& b) {
    auto na = as_signed(a), nb = as_signed(b);
    auto ua = as_unsigned(a), ub = as_unsigned(b);
    bool a_number =
        std::holds_alternative<std::int64_t>(a) || std::holds_alternative<std::uint64_t>(a);
    bool b_number =
        std::holds_alternative<std::int64_t>(b) || std::holds_alternative<std::uint64_t>(b);
    if (a_number && b_number) {
        if (ua && ub) return *ua == *ub;
        if (na && nb) return *na == *nb;
        return false;
    }
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return x == std::get<T>(b);
            }
        },
        a);
}

namespace {
// ASCII only, whatever the locale: WMI names compare without ASCII case.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
}  // namespace

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

std::string name_key(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

namespace {
const Value NULL_VALUE{};
const Origin ABSENT{true, {}, std::nullopt};
}  // namespace

Instance::Instance(std::initializer_list<std::pair<std::string, Value>> properties) {
    for (const auto& [name, value] : properties) set(name, value);
}

namespace {
// Up to this many properties a scan is quicker than hashing: every instance a provider gives.
constexpr std::size_t SCANNED_PROPERTIES = 16;
}  // namespace

std::size_t Instance::find(std::string_view name) const {
    if (!index_.empty()) {
        auto found = index_.find(name_key(name));
        return found == index_.end() ? properties_.size() : found->second;
    }
    for (std::size_t i = 0; i < properties_.size(); ++i)
        if (same_name(properties_[i].first, name)) return i;
    return properties_.size();
}

void Instance::set(std::string name, Value value, Origin origin) {
    const std::size_t at = find(name);
    if (at < properties_.size()) {
        properties_[at].second = std::move(value);
        origins_[at] = std::move(origin);
        return;
    }
    if (!index_.empty()) {
        index_.emplace(name_key(name), at);
    } else if (at == SCANNED_PROPERTIES) {
        for (std::size_t i = 0; i < properties_.size(); ++i)
            index_.emplace(name_key(properties_[i].first), i);
        index_.emplace(name_key(name), at);
    }
    properties_.emplace_back(std::move(name), std::move(value));
    origins_.push_back(std::move(origin));
}

const Value& Instance::get(std::string_view name) const {
    const std::size_t at = find(name);
    return at < properties_.size() ? properties_[at].second : NULL_VALUE;
}

bool Instance::has(std::string_view name) const { return find(name) < properties_.size(); }

const Origin& Instance::origin(std::string_view name) const {
    const std::size_t at = find(name);
    return at < properties_.size() ? origins_[at] : ABSENT;
}

const Instance& first(const Instances& instances, std::string_view class_name) {
    if (instances.empty()) {
        std::string what = class_name.empty() ? std::string("the class") : std::string(class_name);
        throw WmiError("No instance of " + what + " was found");
    }
    return instances.front();
}

}  // namespace sysinfo
