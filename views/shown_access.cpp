/*
 * Puts a wrapper in front of the connections and the operating-system facts, so that texts pass
 * display_value between provider and view. ShownAccess owns the wrappers and hands out plain
 * pointers to them, while the wrappers hold references to the providers. Queries go through as
 * asked and their results are edited afterwards. The facts wrapper also keeps the last raw host
 * name, so host_name has to run before host_ipv4 for a shown name to be traced back.
 */
#include "shown_access.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text.h"

namespace views {

namespace {

bool needs_showing(const sysinfo::Value& value) {
    if (auto* text = std::get_if<std::string>(&value)) return needs_display_value(*text);
    if (auto* list = std::get_if<sysinfo::Texts>(&value))
        return std::any_of(list->begin(), list->end(),
                           [](std::string_view item) { return needs_display_value(item); });
    return false;
}

// Expects a text or a list, as needs_showing has established: std::get throws for other kinds. One
// bad item has the whole list rebuilt, with order and length kept.
sysinfo::Value shown_value(const sysinfo::Value& value) {
    if (auto* text = std::get_if<std::string>(&value)) return display_value(*text);
    sysinfo::Texts shown;
    for (const auto& item : std::get<sysinfo::Texts>(value)) shown.push_back(display_value(item));
    return shown;
}

class ShownConnection final : public sysinfo::Connection {
  public:
    explicit ShownConnection(sysinfo::Connection& inner) : inner_(inner) {}

    sysinfo::Instances instances(std::string_view class_name,
                                 const std::vector<std::string>& properties,
                                 const std::optional<sysinfo::Filter>& filter) override {
        sysinfo::Instances list = inner_.instances(class_name, properties, filter);
        for (auto& instance : list) {
            // Only a value that needs it is replaced, the names first so that nothing being
            // walked moves: the clean ones cost one scan.
            std::vector<std::string> names;
            for (const auto& [name, value] : instance.properties())
                if (needs_showing(value)) names.push_back(name);
            for (const auto& name : names)
                instance.set(name, shown_value(instance.get(name)), instance.origin(name));
        }
        return list;
    }

  private:
    sysinfo::Connection& inner_;
};

class ShownOsFacts final : public sysinfo::OsFacts {
  public:
    explicit ShownOsFacts(sysinfo::OsFacts& inner) : inner_(inner) {}

    std::uint64_t total_physical_memory() override { return inner_.total_physical_memory(); }
    sysinfo::OsIdentity os_identity() override {
        const sysinfo::OsIdentity id = inner_.os_identity();
        return {display_value(id.name), display_value(id.release), display_value(id.version)};
    }
    std::string host_name() override {
        host_ = inner_.host_name();
        return display_value(host_);
    }
    // The name a view got from host_name is resolved as the provider gave it.
    std::string host_ipv4(const std::string& host) override {
        // A raw name "PC\x1B" is shown as "PC" plus U+FFFD, which would not resolve; when the view
        // hands that form back, the raw name is looked up instead. Any other name is used as
        // given, also while host_ is still empty.
        const bool shown_host = !host_.empty() && host == display_value(host_);
        return display_value(inner_.host_ipv4(shown_host ? host_ : host));
    }

  private:
    sysinfo::OsFacts& inner_;
    std::string host_;  // the last host name as the provider gave it
};

// Null stays null, so detail::connection still reports an unset connection.
std::unique_ptr<sysinfo::Connection> shown(sysinfo::Connection* inner) {
    return inner ? std::make_unique<ShownConnection>(*inner) : nullptr;
}

std::unique_ptr<sysinfo::OsFacts> shown(sysinfo::OsFacts* inner) {
    return inner ? std::make_unique<ShownOsFacts>(*inner) : nullptr;
}

}  // namespace

// shown_ takes its pointers from the four owners, so it must stay declared after them: members are
// initialised in declaration order.
ShownAccess::ShownAccess(const MachineAccess& access)
    : w_(shown(access.w)),
      w_root_(shown(access.w_root)),
      w_storage_(shown(access.w_storage)),
      os_(shown(access.os)),
      shown_{w_.get(), w_root_.get(), w_storage_.get(), os_.get()} {}

ShownAccess::~ShownAccess() = default;

}  // namespace views
