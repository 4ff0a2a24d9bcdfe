/*
 * Serves WMI-style class queries from files under a root folder. A namespace name is first
 * normalised and matched against the three served here, and the connection keeps that normalised
 * form with the root. Each query then looks up namespace and class together in a table of reader
 * functions, runs the matching reader through ReadScope, drops the instances the filter rejects
 * and cuts the rest down to the properties asked for. An unserved namespace throws at connection,
 * while an unknown class merely gives an empty result.
 */
#include "wmi_linux.h"

#include <algorithm>
#include <string>

#include "readers.h"
#include "sysinfo/read_scope.h"

namespace sysinfo {

std::unique_ptr<Connection> connect(std::string_view name_space) {
    return lnx::connect_at(name_space, lnx::Root{"/"});
}

namespace lnx {
namespace {

using Reader = Instances (*)(const Root&);
struct ClassReader {
    std::string_view name_space;  // lower case
    std::string_view class_name;  // lower case
    Reader read;
};

constexpr std::string_view CIMV2 = "root\\cimv2";
constexpr std::string_view WMI = "root\\wmi";
constexpr std::string_view STORAGE = "root\\microsoft\\windows\\storage";

// Compared as plain text with the name_key form of what the caller asked for, so an entry not
// written in that form would match no query.
constexpr ClassReader READERS[] = {
    {CIMV2, "win32_computersystem", read_computer_system},
    {CIMV2, "win32_bios", read_bios},
    {CIMV2, "win32_baseboard", read_base_board},
    {CIMV2, "win32_processor", read_processors},
    {CIMV2, "win32_videocontroller", read_video_controllers},
    {CIMV2, "win32_pnpentity", read_pnp_entities},
    {CIMV2, "win32_usbcontroller", read_usb_controllers},
    {CIMV2, "win32_networkadapter", read_network_adapters},
    {CIMV2, "win32_networkadapterconfiguration", read_network_configurations},
    {CIMV2, "win32_battery", read_batteries},
    {CIMV2, "win32_pnpsigneddriver", read_signed_drivers},
    {WMI, "wmimonitorbasicdisplayparams", read_monitor_params},
    {WMI, "wmimonitorconnectionparams", read_monitor_connections},
    {STORAGE, "msft_physicaldisk", read_physical_disks},
};

class LinuxConnection final : public Connection {
  public:
    LinuxConnection(std::string name_space, Root root)
        : name_space_(std::move(name_space)), root_(std::move(root)) {}

    Instances instances(std::string_view class_name, const std::vector<std::string>& properties,
                        const std::optional<Filter>& filter) override {
        std::string wanted = name_key(class_name);
        for (const auto& reader : READERS) {
            // Both parts must match: a class asked for in another namespace than its own is
            // treated as unknown.
            if (reader.name_space != name_space_ || reader.class_name != wanted) continue;
            // A view that asks for a class twice (the hardware view's two looks at the video
            // controllers) reads it once.
            Instances all = ReadScope::shared<Instances>(
                name_space_ + ":" + wanted + " under " + root_.dir.string(),
                [&] { return reader.read(root_); });
            // Filtering comes before select, because the filter's property need not be among the
            // requested ones. It works on this call's own copy, so what an open ReadScope keeps
            // stays whole for a later query with another filter.
            if (filter) {
                std::erase_if(all, [&](const Instance& i) {
                    return !values_equal(i.get(filter->property), filter->value);
                });
            }
            return select(std::move(all), properties);
        }
        return {};  // like WMI's ExecQuery: an unknown class gives no instances
    }

  private:
    // Keep only the named properties, in the caller's order, so both platforms look alike.
    static Instances select(Instances all, const std::vector<std::string>& properties) {
        // An empty list asks for every property, so the instances go out as the reader made them.
        if (properties.empty()) return all;
        Instances out;
        out.reserve(all.size());
        for (const auto& instance : all) {
            Instance picked;
            for (const auto& name : properties) {
                // A mended value keeps what it was mended from; a property never set is null.
                if (instance.has(name))
                    picked.set(name, instance.get(name), instance.origin(name));
                else
                    picked.set(name, {});
            }
            out.push_back(std::move(picked));
        }
        return out;
    }

    std::string name_space_;
    Root root_;
};

}  // namespace

std::unique_ptr<Connection> connect_at(std::string_view name_space, const Root& root) {
    // Both spellings of the separator are accepted: "root/cimv2" becomes "root\cimv2". The result
    // must equal one of the constants exactly, since instances() compares it with the table's
    // namespaces.
    std::string ns = name_key(name_space);
    std::replace(ns.begin(), ns.end(), '/', '\\');
    if (ns != CIMV2 && ns != WMI && ns != STORAGE)
        throw WmiError("The namespace " + std::string(name_space) +
                       " cannot be opened: it does not exist");
    return std::make_unique<LinuxConnection>(ns, root);
}

}  // namespace lnx
}  // namespace sysinfo
