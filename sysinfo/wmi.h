// The WMI-shaped access layer: namespaces, classes, instances and property values.
//
// Windows answers through COM (wmi_windows.cpp); Linux answers the same classes from
// sysfs, procfs and netlink (linux/). Nothing here depends on Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "texts.h"

namespace sysinfo {

// null, boolean, whole number (signed or unsigned as WMI types it), UTF-8 text, list of texts.
using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, std::string, Texts>;

bool is_null(const Value& value);

// The whole number a value holds, if it holds one (booleans and texts do not count).
std::optional<std::int64_t> as_signed(const Value& value);
std::optional<std::uint64_t> as_unsigned(const Value& value);

// A readable form for dumps and test messages: null, true/false, digits, "text", [a, b].
std::string describe(const Value& value);

// WMI equality: whole numbers compare by value whatever their signedness.
bool values_equal(const Value& a, const Value& b);

// Where a property's value came from. The views never read it; the recording keeps it, so a
// machine replayed elsewhere is recorded again exactly as it was.
struct Origin {
    bool absent = false;  // the provider does not have the property: it reads as null
    std::string variant;  // on Windows, the VARIANT type it came in ("VT_I4"); else empty
    // Where the program mended the value (AdapterRAM from the registry): the provider's own.
    std::optional<Value> unmended;
};

// One instance of a class: property name -> value, in the order the provider gave them.
// Copies share one body until one of them changes (each copy of an answer, replayed or
// kept, costs a pointer); an instance without properties holds no body at all.
class Instance {
  public:
    Instance() = default;
    Instance(std::initializer_list<std::pair<std::string, Value>> properties);
    Instance(const Instance& other) noexcept;
    Instance(Instance&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
    Instance& operator=(const Instance& other) noexcept;
    Instance& operator=(Instance&& other) noexcept;
    ~Instance();

    // Sets or replaces a property (and its origin).
    void set(std::string name, Value value, Origin origin = {});
    // A property the provider does not have reads as null. Names compare without case, as in WMI.
    const Value& get(std::string_view name) const;
    bool has(std::string_view name) const;
    // A property never set is absent.
    Origin origin(std::string_view name) const;
    const std::vector<std::pair<std::string, Value>>& properties() const;
    // What a copy shares with the instance it came from: while it is held, an instance with
    // the same body has the same properties (a change makes its own body first). Null for an
    // instance without properties.
    const void* shared_body() const { return body_; }

  private:
    struct Body;
    // The position of a property, or the count of properties when it has none.
    std::size_t find(std::string_view name) const;
    // The body, made or copied so that this instance alone holds it.
    Body& own();

    Body* body_ = nullptr;
};

using Instances = std::vector<Instance>;

// WMI names (namespaces, classes, properties) compare without ASCII case.
bool same_name(std::string_view a, std::string_view b);
// A name in ASCII lower case: the key under which names that are the same_name meet.
std::string name_key(std::string_view name);

// A failed connect or query, with a message a person can read and, on Windows, the HRESULT.
class WmiError : public std::runtime_error {
  public:
    explicit WmiError(const std::string& message, std::optional<std::uint32_t> code = std::nullopt)
        : std::runtime_error(message), code_(code) {}
    std::optional<std::uint32_t> code() const { return code_; }

  private:
    std::optional<std::uint32_t> code_;
};

// WHERE property = value.
struct Filter {
    std::string property;
    Value value;
};

// One open namespace.
class Connection {
  public:
    virtual ~Connection() = default;

    // Every instance of `class_name` (optionally only those where the filter holds), complete and
    // in the provider's enumeration order. `properties` names what the caller reads; a provider
    // may deliver more. A class the provider does not know gives an empty list, as WMI's
    // ExecQuery does. Throws WmiError when the query fails.
    virtual Instances instances(std::string_view class_name,
                                const std::vector<std::string>& properties,
                                const std::optional<Filter>& filter = std::nullopt) = 0;
};

// The first instance of a list; an empty list is an error.
const Instance& first(const Instances& instances, std::string_view class_name = {});

inline constexpr std::string_view NAMESPACE_DEFAULT = "root\\cimv2";
inline constexpr std::string_view NAMESPACE_WMI = "root\\wmi";
inline constexpr std::string_view NAMESPACE_STORAGE = "root\\Microsoft\\Windows\\Storage";

// Opens a namespace of the live machine. Throws WmiError when it cannot be opened.
// Implemented per platform (windows/wmi_windows.cpp, linux/wmi_linux.cpp).
std::unique_ptr<Connection> connect(std::string_view name_space);

}  // namespace sysinfo
