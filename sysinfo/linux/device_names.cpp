#include "device_names.h"

#include <array>
#include <string_view>
#include <vector>

namespace sysinfo::lnx {
namespace {

// One ids file, read on the first lookup and kept as text. Lookups scan for the vendor's line
// instead of building a map: a view asks for a handful of names, and indexing the whole
// database would cost far more than those few scans.
class IdsFile {
public:
    explicit IdsFile(std::vector<std::filesystem::path> candidates)
        : candidates_(std::move(candidates)) {}

    std::string_view text() {
        if (!loaded_) {
            loaded_ = true;
            for (const auto& path : candidates_) {
                auto data = read_file(path, std::size_t{64} << 20);
                if (data && !data->empty()) {
                    text_ = std::move(*data);
                    break;
                }
            }
        }
        return text_;
    }

private:
    std::vector<std::filesystem::path> candidates_;
    bool loaded_ = false;
    std::string text_;
};

std::array<char, 4> hex4(std::uint16_t id, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    return {digits[(id >> 12) & 0xf], digits[(id >> 8) & 0xf], digits[(id >> 4) & 0xf],
            digits[id & 0xf]};
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool starts_with_id(std::string_view line, std::uint16_t id) {
    if (line.size() < 5 || !is_blank(line[4])) return false;
    for (bool upper : {false, true}) {
        auto h = hex4(id, upper);
        if (line.substr(0, 4) == std::string_view(h.data(), 4)) return true;
    }
    return false;
}

// The name after "<id><blanks>", or nullopt when nothing readable follows.
std::optional<std::string> name_after(std::string_view line, std::size_t id_length) {
    std::string name = trim(line.substr(id_length));
    if (name.empty()) return std::nullopt;
    return name;
}

// Walks the lines of a text from an offset.
class Lines {
public:
    Lines(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t eol = text_.find('\n', pos_);
        if (eol == std::string_view::npos) eol = text_.size();
        line = text_.substr(pos_, eol - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = eol + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_;
};

// Offset of the line just after the vendor's line, and the vendor's name. Vendor lines are
// the only lines that begin with four hex digits; devices are indented, comments start with
// '#', and the later sections (classes, languages, HID usages) start with letters.
struct VendorHit {
    std::size_t body = 0;
    std::optional<std::string> name;
};

std::optional<VendorHit> find_vendor(std::string_view text, std::uint16_t vendor) {
    for (bool upper : {false, true}) {
        auto h = hex4(vendor, upper);
        std::string_view id(h.data(), 4);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t hit = text.find(id, pos);
            if (hit == std::string_view::npos) break;
            pos = hit + 1;
            if (hit != 0 && text[hit - 1] != '\n') continue;
            std::size_t eol = text.find('\n', hit);
            if (eol == std::string_view::npos) eol = text.size();
            std::string_view line = text.substr(hit, eol - hit);
            if (!starts_with_id(line, vendor)) continue;
            return VendorHit{eol + 1, name_after(line, 4)};
        }
    }
    return std::nullopt;
}

// Within a vendor's block: the device's name, or its subsystem's when that entry exists.
std::optional<std::string> find_device(std::string_view text, std::size_t body,
                                       std::uint16_t device,
                                       std::optional<std::uint16_t> subvendor,
                                       std::optional<std::uint16_t> subdevice) {
    Lines lines(text, body);
    std::string_view line;
    std::optional<std::string> found;
    bool in_device = false;
    while (lines.next(line)) {
        if (line.empty() || line.front() == '#') continue;
        if (line.front() != '\t') break;  // the next vendor or section
        if (line.size() > 1 && line[1] == '\t') {
            // "\t\tssss dddd  name": a subsystem of the current device.
            if (!in_device || !subvendor || !subdevice) continue;
            std::string_view sub = line.substr(2);
            if (sub.size() > 10 && starts_with_id(sub, *subvendor) &&
                starts_with_id(sub.substr(5), *subdevice)) {
                if (auto name = name_after(sub, 9)) return name;
            }
            continue;
        }
        if (in_device) break;  // past the device's subsystems
        if (starts_with_id(line.substr(1), device)) {
            found = name_after(line.substr(1), 4);
            if (!found) return std::nullopt;
            in_device = true;
        }
    }
    return found;
}

std::vector<std::filesystem::path> candidates(const Root& root, std::string_view file) {
    std::string name(file);
    return {root / ("/usr/share/misc/" + name), root / ("/usr/share/hwdata/" + name)};
}

}  // namespace

struct DeviceNames::Impl {
    IdsFile pci;
    IdsFile usb;
};

DeviceNames::DeviceNames(const Root& root)
    : impl_(new Impl{IdsFile(candidates(root, "pci.ids")), IdsFile(candidates(root, "usb.ids"))}) {}

DeviceNames::~DeviceNames() { delete impl_; }

std::optional<std::string> DeviceNames::pci_vendor(std::uint16_t vendor) {
    auto hit = find_vendor(impl_->pci.text(), vendor);
    if (!hit) return std::nullopt;
    return hit->name;
}

std::optional<std::string> DeviceNames::pci_device(std::uint16_t vendor, std::uint16_t device,
                                                   std::optional<std::uint16_t> subvendor,
                                                   std::optional<std::uint16_t> subdevice) {
    std::string_view text = impl_->pci.text();
    auto hit = find_vendor(text, vendor);
    if (!hit) return std::nullopt;
    return find_device(text, hit->body, device, subvendor, subdevice);
}

std::optional<std::string> DeviceNames::usb_vendor(std::uint16_t vendor) {
    auto hit = find_vendor(impl_->usb.text(), vendor);
    if (!hit) return std::nullopt;
    return hit->name;
}

std::optional<std::string> DeviceNames::usb_product(std::uint16_t vendor, std::uint16_t product) {
    std::string_view text = impl_->usb.text();
    auto hit = find_vendor(text, vendor);
    if (!hit) return std::nullopt;
    return find_device(text, hit->body, product, std::nullopt, std::nullopt);
}

}  // namespace sysinfo::lnx
