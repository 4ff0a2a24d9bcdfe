/*
 * Holds property values and the instances that carry them, with copies of an instance sharing one
 * counted body. Reads go through find(), which turns a name into a position, and get(), has() and
 * origin() work from that position. A write through set() finds the position first, then has own()
 * make the body private, then updates it. The properties, their marks, the unmended values and the
 * index all refer to the same positions, which holds because nothing removes or reorders a
 * property. The holder count is atomic, so copies in different threads may share a body, but a
 * single Instance has no lock of its own.
 */
#include "wmi.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace sysinfo {

bool is_null(const Value& value) { return std::holds_alternative<std::monostate>(value); }

std::optional<std::int64_t> as_signed(const Value& value) {
    if (auto* s = std::get_if<std::int64_t>(&value)) return *s;
    if (auto* u = std::get_if<std::uint64_t>(&value)) {
        // A larger value has no signed form and must not wrap: 2^63 gives nullopt, not a negative
        // number.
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

// Texts go between quotes without escaping, so the result is for reading and not for parsing back.
std::string describe(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(std::uint64_t n) const { return std::to_string(n); }
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
        std::string operator()(const Texts& list) const {
            std::string out = "[";
            for (std::string_view item : list) {
                // Anything past the opening bracket means an item came before. An empty text still
                // counts, since its quotes are in the output: "a" and "" give ["a", ""].
                if (out.size() > 1) out += ", ";
                out += '"';
                out += item;
                out += '"';
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

// Two numbers are compared in a form both fit. Signed 5 and unsigned 5 meet as unsigned, -1 and -1
// as signed, while -1 and 2^64-1 share no form and so differ instead of matching by bit pattern.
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
    // Past the numbers, the kinds must match, so true does not equal 1 and null equals only null.
    // It also guarantees that std::get below finds the type it asks for in b.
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

// Must agree with name_key(): find() uses this one while scanning and the key once there is an
// index, and both have to give the same position. Bytes outside A to Z and a to z must match
// exactly.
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

// get() and properties() return references, so they need an object to refer to when there is no
// property or no body.
const Value NULL_VALUE{};
const std::vector<std::pair<std::string, Value>> NO_PROPERTIES;

// The VARIANT type names met so far, each kept once: an instance holds a number per property
// instead of the name. The names a client gives are few (sysinfo/variant_names.h).
class VariantNames {
  public:
    std::uint32_t number(const std::string& name) {
        const std::lock_guard lock(mutex_);
        auto found = numbers_.find(name);
        if (found != numbers_.end()) return found->second;
        names_.push_back(name);
        // Taken after the push, so numbers start at 1 and 0 stays free to mean no name. The name
        // with number n sits at names_[n - 1].
        const auto number = static_cast<std::uint32_t>(names_.size());
        numbers_.emplace(name, number);
        return number;
    }
    // Takes only numbers that number() gave out; 0 would index before the start. The text is
    // copied while the lock is held.
    std::string name(std::uint32_t number) {
        const std::lock_guard lock(mutex_);
        return names_[number - 1];
    }

  private:
    std::mutex mutex_;
    std::deque<std::string> names_;
    std::unordered_map<std::string, std::uint32_t> numbers_;
};

VariantNames& variant_names() {
    static VariantNames names;
    return names;
}

// A property's origin in one number: bit 0 absent, the rest the VARIANT name's number (0: none).
std::uint32_t mark_of(const Origin& origin) {
    const std::uint32_t variant =
        origin.variant.empty() ? 0 : variant_names().number(origin.variant);
    // For example, the name numbered 3 gives 6 for a present property and 7 for an absent one;
    // origin() gets the 3 back with 7 >> 1.
    return variant << 1 | (origin.absent ? 1u : 0u);
}

// Up to this many properties a scan is quicker than hashing: every instance a provider gives.
constexpr std::size_t SCANNED_PROPERTIES = 16;

}  // namespace

struct Instance::Body {
    std::atomic<std::size_t> holders{1};
    std::vector<std::pair<std::string, Value>> properties;
    // One mark per property (mark_of), or none while every mark is 0 (no VARIANT, none absent).
    std::vector<std::uint32_t> marks;
    // The provider's own value of each mended property, by position: few or none.
    std::vector<std::pair<std::size_t, Value>> unmended;
    // name_key -> position, kept once an instance has more properties than a scan suits, so
    // setting n properties costs n steps, not n * n.
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;

    Body() = default;
    // Written out because neither the atomic count nor the unique_ptr can be copied. The count is
    // left out on purpose: the new body starts with one holder, whatever the old one had.
    Body(const Body& other)
        : properties(other.properties),
          marks(other.marks),
          unmended(other.unmended),
          index(other.index
                    ? std::make_unique<std::unordered_map<std::string, std::size_t>>(*other.index)
                    : nullptr) {}
};

Instance::Instance(std::initializer_list<std::pair<std::string, Value>> properties) {
    for (const auto& [name, value] : properties) set(name, value);
}

Instance::Instance(const Instance& other) noexcept : body_(other.body_) {
    // Relaxed order is enough, since the other instance holds the body and keeps it alive
    // meanwhile.
    if (body_) body_->holders.fetch_add(1, std::memory_order_relaxed);
}

Instance& Instance::operator=(const Instance& other) noexcept {
    // Counted up before the old body is let go, so that assigning an instance to itself goes from
    // 1 to 2 and back to 1 instead of deleting the body in use.
    if (other.body_) other.body_->holders.fetch_add(1, std::memory_order_relaxed);
    Body* old = std::exchange(body_, other.body_);
    if (old && old->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete old;
    return *this;
}

Instance& Instance::operator=(Instance&& other) noexcept {
    if (this == &other) return *this;
    // The pointer moves over together with its share of the count, so only the body held before is
    // counted down.
    Body* old = std::exchange(body_, std::exchange(other.body_, nullptr));
    if (old && old->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete old;
    return *this;
}

Instance::~Instance() {
    if (body_ && body_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete body_;
}

// Every write must go through here, or it would show in the other copies.
Instance::Body& Instance::own() {
    if (!body_) {
        body_ = new Body;
    } else if (body_->holders.load(std::memory_order_acquire) != 1) {
        // Copied before the old body is released, so that a failed allocation leaves this instance
        // as it was. The other holders may let go during the copy, which is why the count is
        // checked for the last holder again.
        Body* copy = new Body(*body_);
        if (body_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete body_;
        body_ = copy;
    }
    return *body_;
}

std::size_t Instance::find(std::string_view name) const {
    // 0 is also the property count of an instance without a body, so set() can use it as the
    // position of the first property.
    if (!body_) return 0;
    const auto& properties = body_->properties;
    if (body_->index) {
        auto found = body_->index->find(name_key(name));
        return found == body_->index->end() ? properties.size() : found->second;
    }
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (same_name(properties[i].first, name)) return i;
    return properties.size();
}

void Instance::set(std::string name, Value value, Origin origin) {
    // Still right after own(), because a copied body keeps the order of its properties.
    const std::size_t at = find(name);
    const std::uint32_t mark = mark_of(origin);
    Body& body = own();
    auto& unmended = body.unmended;
    // A replaced property must not keep the unmended value of its earlier setting, and origin()
    // expects at most one per position.
    std::erase_if(unmended, [&](const auto& kept) { return kept.first == at; });
    if (origin.unmended) unmended.emplace_back(at, std::move(*origin.unmended));
    // Marks are kept from the first one that is not 0 on.
    auto mark_at = [&](std::size_t position) {
        if (mark == 0 && body.marks.empty()) return;
        // Fills in zeros for properties set before marks were kept: with three unmarked ones, a
        // fourth marked 7 gives 0, 0, 0, 7.
        body.marks.resize(body.properties.size(), 0);
        body.marks[position] = mark;
    };
    if (at < body.properties.size()) {
        body.properties[at].second = std::move(value);
        mark_at(at);
        return;
    }
    // Room first, so that running out of memory leaves the lists and the index in step.
    auto make_room = [](auto& list) {
        // Doubles the capacity, 1, 2, 4 and so on, because reserving one place at a time could
        // reallocate on every set().
        if (list.size() == list.capacity()) list.reserve(std::max<std::size_t>(1, 2 * list.size()));
    };
    make_room(body.properties);
    if (mark != 0 || !body.marks.empty()) {
        body.marks.resize(body.properties.size(), 0);
        make_room(body.marks);
    }
    if (body.index) {
        body.index->emplace(name_key(name), at);
    } else if (at == SCANNED_PROPERTIES) {
        auto index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < body.properties.size(); ++i)
            index->emplace(name_key(body.properties[i].first), i);
        index->emplace(name_key(name), at);
        body.index = std::move(index);
    }
    // Cannot allocate any more, and comes after the index steps because it moves the name they
    // read.
    body.properties.emplace_back(std::move(name), std::move(value));
    mark_at(at);
}

// The reference points into the body, so a later set() on this instance may invalidate it.
const Value& Instance::get(std::string_view name) const {
    const std::size_t at = find(name);
    return body_ && at < body_->properties.size() ? body_->properties[at].second : NULL_VALUE;
}

bool Instance::has(std::string_view name) const {
    return body_ && find(name) < body_->properties.size();
}

Origin Instance::origin(std::string_view name) const {
    const std::size_t at = find(name);
    if (!body_ || at >= body_->properties.size()) return Origin{true, {}, std::nullopt};
    Origin out;
    // The list is empty while every mark is 0, so a position beyond it means present and without a
    // VARIANT name.
    const std::uint32_t mark = at < body_->marks.size() ? body_->marks[at] : 0;
    out.absent = (mark & 1) != 0;
    if (mark >> 1) out.variant = variant_names().name(mark >> 1);
    for (const auto& [position, value] : body_->unmended)
        if (position == at) out.unmended = value;
    return out;
}

const std::vector<std::pair<std::string, Value>>& Instance::properties() const {
    return body_ ? body_->properties : NO_PROPERTIES;
}

// Returns a reference into the caller's list, which must therefore outlive its use; a temporary
// list will not do.
const Instance& first(const Instances& instances, std::string_view class_name) {
    if (instances.empty()) {
        std::string what = class_name.empty() ? std::string("the class") : std::string(class_name);
        throw WmiError("No instance of " + what + " was found");
    }
    return instances.front();
}

}  // namespace sysinfo
