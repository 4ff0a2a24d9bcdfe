#include "device_names.h"

#include <sys/stat.h>

#include <map>
#include <tuple>
#include <vector>

#include "ids_search.h"
#include "windowed_file.h"

namespace sysinfo::lnx {
namespace {

// A database and every answer it gave. It stays open for the life of the process: several
// readers name devices in every view, most PCI functions are Intel's or AMD's, and Intel's
// block alone is thousands of lines; a device the database lacks (a new host bridge) costs a
// search through the vendor's block, so misses are kept too. It is a name table, not a fact
// about the machine; a file replaced or rewritten since it was opened (a package upgrade) is
// opened again, with nothing kept.
struct Database {
    WindowedFile file;
    IdsSearch search{file};
    std::map<std::uint16_t, std::optional<IdsSearch::Vendor>> vendors;
    // The device's line in its vendor's block (NOT_FOUND for none), by vendor and device.
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::size_t> device_lines;
    // The names given, by vendor, device, subvendor and subdevice (-1 for none).
    std::map<std::tuple<std::uint16_t, std::uint16_t, int, int>, std::optional<std::string>> names;

    IdsSearch::Vendor* vendor(std::uint16_t id) {
        auto it = vendors.find(id);
        if (it == vendors.end()) it = vendors.emplace(id, search.vendor(id)).first;
        return it->second ? &*it->second : nullptr;
    }

    std::optional<std::string> device(std::uint16_t vendor_id, std::uint16_t device_id,
                                      std::optional<std::uint16_t> subvendor,
                                      std::optional<std::uint16_t> subdevice) {
        const auto key = std::make_tuple(vendor_id, device_id, subvendor ? int{*subvendor} : -1,
                                         subdevice ? int{*subdevice} : -1);
        auto it = names.find(key);
        if (it != names.end()) return it->second;
        std::optional<std::string> name;
        if (IdsSearch::Vendor* hit = vendor(vendor_id)) {
            auto line = device_lines.find({vendor_id, device_id});
            if (line == device_lines.end())
                line = device_lines
                           .emplace(std::pair{vendor_id, device_id},
                                    search.device_line(*hit, device_id))
                           .first;
            if (line->second != IdsSearch::NOT_FOUND)
                name = search.device_name(line->second, subvendor, subdevice);
        }
        return names.emplace(key, std::move(name)).first->second;
    }
};

// The databases opened so far, by path. The program reads on one thread.
std::shared_ptr<Database> open_database(const std::filesystem::path& path) {
    static std::map<std::filesystem::path, std::shared_ptr<Database>> loaded;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    auto it = loaded.find(path);
    if (it != loaded.end() && it->second->file.is_current(st)) return it->second;
    auto database = std::make_shared<Database>();
    if (!database->file.open(path, st)) return nullptr;
    loaded[path] = database;
    return database;
}

// One ids file, found on the first lookup (a reader that names nothing looks for none) and
// kept by this object, so that a database opened again meanwhile does not pull the text away
// from under it.
class IdsFile {
  public:
    IdsFile(const Root& root, std::string_view name) : root_(root), name_(name) {}

    Database* database() {
        if (!looked_) {
            looked_ = true;
            for (const char* folder : {"/usr/share/misc/", "/usr/share/hwdata/"})
                if ((database_ = open_database(root_ / (folder + name_)))) break;
        }
        return database_.get();
    }

  private:
    Root root_;
    std::string name_;
    bool looked_ = false;
    std::shared_ptr<Database> database_;
};

std::optional<std::string> vendor_name(IdsFile& file, std::uint16_t vendor) {
    Database* database = file.database();
    if (!database) return std::nullopt;
    const IdsSearch::Vendor* hit = database->vendor(vendor);
    return hit ? hit->name : std::nullopt;
}

}  // namespace

struct DeviceNames::Impl {
    IdsFile pci;
    IdsFile usb;
};

DeviceNames::DeviceNames(const Root& root)
    : impl_(std::make_unique<Impl>(Impl{IdsFile(root, "pci.ids"), IdsFile(root, "usb.ids")})) {}

DeviceNames::~DeviceNames() = default;

std::optional<std::string> DeviceNames::pci_vendor(std::uint16_t vendor) {
    return vendor_name(impl_->pci, vendor);
}

std::optional<std::string> DeviceNames::pci_device(std::uint16_t vendor, std::uint16_t device,
                                                   std::optional<std::uint16_t> subvendor,
                                                   std::optional<std::uint16_t> subdevice) {
    Database* database = impl_->pci.database();
    if (!database) return std::nullopt;
    return database->device(vendor, device, subvendor, subdevice);
}

std::optional<std::string> DeviceNames::usb_vendor(std::uint16_t vendor) {
    return vendor_name(impl_->usb, vendor);
}

std::optional<std::string> DeviceNames::usb_product(std::uint16_t vendor, std::uint16_t product) {
    Database* database = impl_->usb.database();
    if (!database) return std::nullopt;
    return database->device(vendor, product, std::nullopt, std::nullopt);
}

}  // namespace sysinfo::lnx
