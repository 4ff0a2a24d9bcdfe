#include "device_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>
#include <vector>

namespace sysinfo::lnx {
namespace {

// A database file, read through a small window that lookups move over it, never mapped: the
// file may be rewritten in place (truncated, then written, as `cp` or `cat >` do) while a
// lookup runs, and a mapping read past the new end of the file faults (SIGBUS). Nor is it read
// whole: a lookup looks at a few places of the megabyte or two, and filling that much fresh
// memory costs the first lookup more than the search. A part of the file that is gone reads
// as blank lines; a file that changed meanwhile gives odd names at worst.
class DatabaseText {
  public:
    // The databases are one or two megabytes; anything far beyond that is no database.
    static constexpr std::size_t MAX_BYTES = std::size_t{64} << 20;
    static constexpr std::size_t NOT_FOUND = std::string_view::npos;

    DatabaseText() = default;
    DatabaseText(const DatabaseText&) = delete;
    DatabaseText& operator=(const DatabaseText&) = delete;
    ~DatabaseText() {
        if (fd_ >= 0) ::close(fd_);
    }

    // `st` is the file's state when it is opened: a file rewritten or replaced since then
    // differs from it at the next lookup and is opened again.
    bool open(const std::filesystem::path& path, const struct stat& st) {
        if (st.st_size <= 0 || static_cast<std::uint64_t>(st.st_size) > MAX_BYTES) return false;
        fd_ = open_regular(path);  // never a FIFO, which would block the open
        if (fd_ < 0) return false;
        size_ = static_cast<std::size_t>(st.st_size);
        identity_ = Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
        return true;
    }
    // Whether `st` describes the file as it was when it was opened.
    bool is_current(const struct stat& st) const {
        return st.st_dev == identity_.device && st.st_ino == identity_.inode &&
               st.st_size == identity_.size && st.st_mtim.tv_sec == identity_.changed.tv_sec &&
               st.st_mtim.tv_nsec == identity_.changed.tv_nsec;
    }

    std::size_t size() const { return size_; }
    char at(std::size_t pos) {
        show(pos);
        return window_[pos - start_];
    }
    std::string copy(std::size_t pos, std::size_t count) {
        std::string out;
        count = pos < size_ ? std::min(count, size_ - pos) : 0;
        while (out.size() < count) {
            show(pos + out.size());
            const std::size_t from = pos + out.size() - start_;
            out.append(window_.data() + from, std::min(count - out.size(), length_ - from));
        }
        return out;
    }
    std::size_t find(char c, std::size_t pos) {
        while (pos < size_) {
            show(pos);
            const char* from = window_.data() + (pos - start_);
            if (const void* hit = std::memchr(from, c, length_ - (pos - start_)))
                return pos + static_cast<std::size_t>(static_cast<const char*>(hit) - from);
            pos = start_ + length_;
        }
        return NOT_FOUND;
    }
    // The first `needle` that starts at or after `pos` and ends at or before `end`: searched
    // for in the window (memmem), which moves on with an overlap of the needle's length less
    // one, so a needle over two windows is found too. A missing device is looked for in its
    // vendor's whole block, thousands of lines for Intel's.
    std::size_t find(std::string_view needle, std::size_t pos, std::size_t end = NOT_FOUND) {
        end = std::min(end, size_);
        if (needle.empty() || needle.size() >= WINDOW) return NOT_FOUND;
        while (pos < end && end - pos >= needle.size()) {
            show(pos);
            if (start_ + length_ - pos < needle.size()) {  // too near the window's end
                length_ = 0;
                show(pos);
            }
            const char* from = window_.data() + (pos - start_);
            const std::size_t span = std::min(start_ + length_, end) - pos;
            if (const void* hit = ::memmem(from, span, needle.data(), needle.size()))
                return pos + static_cast<std::size_t>(static_cast<const char*>(hit) - from);
            if (start_ + length_ >= end) return NOT_FOUND;
            pos = start_ + length_ - (needle.size() - 1);
        }
        return NOT_FOUND;
    }

    // The first bytes of a line, as many as the walks below look at.
    static constexpr std::size_t PEEK = 16;

    // The start of the first line that starts at or after `pos` (a line start) and before
    // `end` and whose first bytes (at most PEEK, and those of the next line too when it is
    // shorter) `wanted(bytes, start)` accepts; `end` when there is none. The lines are walked in
    // the window, without a copy or a call per byte: a vendor's block can be thousands of lines
    // long.
    template <typename Wanted>
    std::size_t find_line(std::size_t pos, std::size_t end, Wanted wanted) {
        const std::size_t stop = std::min(end, size_);
        while (pos < stop) {
            show(pos);
            if (start_ + length_ - pos < PEEK && start_ + length_ < size_) {
                length_ = 0;  // too near the window's end: a window from here
                show(pos);
            }
            const std::size_t shown = start_ + length_;
            while (pos < stop && (shown - pos >= PEEK || shown == size_)) {
                const char* line = window_.data() + (pos - start_);
                if (wanted(std::string_view(line, std::min(shown - pos, PEEK)), pos)) return pos;
                const void* eol = std::memchr(line, '\n', shown - pos);
                if (!eol) {  // the line goes on past the window
                    const std::size_t nl = find('\n', shown);
                    if (nl == NOT_FOUND) return end;
                    pos = nl + 1;
                    break;
                }
                pos += static_cast<std::size_t>(static_cast<const char*>(eol) - line) + 1;
            }
        }
        return end;
    }

  private:
    static constexpr std::size_t WINDOW = 16 * 1024;

    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
    };

    // Moves the window over `pos` (< size_) unless it is there.
    void show(std::size_t pos) {
        if (pos >= start_ && pos - start_ < length_) return;
        start_ = pos & ~std::size_t{4095};
        length_ = std::min(WINDOW, size_ - start_);
        std::size_t got = 0;
        while (got < length_) {
            ssize_t n =
                ::pread(fd_, window_.data() + got, length_ - got, static_cast<off_t>(start_ + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // the file is shorter now, or cannot be read
            got += static_cast<std::size_t>(n);
        }
        std::memset(window_.data() + got, '\n', length_ - got);
    }

    int fd_ = -1;
    std::size_t size_ = 0;
    std::array<char, WINDOW> window_;
    std::size_t start_ = 0, length_ = 0;
    Identity identity_;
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
    Lines(DatabaseText& text, std::size_t pos) : text_(text), pos_(pos) {}
    bool next(std::string& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t eol = text_.find('\n', pos_);
        if (eol == std::string_view::npos) eol = text_.size();
        line = text_.copy(pos_, eol - pos_);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos_ = eol + 1;
        return true;
    }
    std::size_t position() const { return pos_; }

  private:
    DatabaseText& text_;
    std::size_t pos_;
};

// Offset of the line just after the vendor's line, and the vendor's name. Vendor lines are
// the only lines that begin with four hex digits; devices are indented, comments start with
// '#', and the later sections (classes, languages, HID usages) start with letters.
struct VendorHit {
    std::size_t body = 0;  // the line after the vendor's
    std::optional<std::string> name;
    std::optional<std::size_t> end;  // the next vendor's or section's line, once known
    // The names looked up so far, by device, subvendor and subdevice (-1 for none): a view
    // names the same devices at every click.
    std::map<std::tuple<std::uint16_t, int, int>, std::optional<std::string>> devices;
};

constexpr std::size_t NOT_FOUND = std::string_view::npos;

std::string line_at(DatabaseText& text, std::size_t pos, std::size_t& next) {
    std::size_t eol = text.find('\n', pos);
    if (eol == NOT_FOUND) eol = text.size();
    next = eol + 1;
    std::string line = text.copy(pos, eol - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::uint16_t> id_of(std::string_view line) {
    if (line.size() < 5 || !is_blank(line[4])) return std::nullopt;
    std::uint16_t id = 0;
    for (int i = 0; i < 4; ++i) {
        char c = line[i];
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (v < 0) return std::nullopt;
        id = static_cast<std::uint16_t>(id * 16 + v);
    }
    return id;
}

// Whether a line (its first bytes) is an entry indented by at most `depth` tabs, no comment
// or blank line.
bool is_entry_within(std::string_view first, std::size_t depth) {
    std::size_t d = 0;
    while (d < first.size() && first[d] == '\t') ++d;
    const char c = d < first.size() ? first[d] : '\n';
    return d <= depth && c != '#' && c != '\n' && c != '\r';
}

// Whether a line (its first bytes) is the device's, "\t<id>  name", in either case. Asked of
// every line of a block: the id's two spellings are made once.
class DeviceLine {
  public:
    explicit DeviceLine(std::uint16_t device)
        : lower_(hex4(device, false)), upper_(hex4(device, true)) {}
    bool operator()(std::string_view first) const {
        if (first.size() <= 5 || first[0] != '\t' || !is_blank(first[5])) return false;
        const std::string_view id = first.substr(1, 4);
        return id == std::string_view(lower_.data(), 4) || id == std::string_view(upper_.data(), 4);
    }

  private:
    std::array<char, 4> lower_, upper_;
};

// The start of the first line at or after `pos` (a line start), before `hi`, that is indented
// by at most `depth` tabs and is no comment or blank line; `hi` when there is none. A tight
// loop: the databases have tens of thousands of lines.
std::size_t next_line_within(DatabaseText& text, std::size_t pos, std::size_t hi,
                             std::size_t depth) {
    return text.find_line(pos, hi, [depth](std::string_view first, std::size_t) {
        return is_entry_within(first, depth);
    });
}

// The databases keep vendors, and each vendor's devices, sorted by id: a binary search over
// byte offsets in [lo, hi) finds the line with `id` at `depth` tabs after a few dozen short
// skips over deeper lines. An unsorted or damaged file can make it miss; callers then scan.
std::size_t sorted_search(DatabaseText& text, std::size_t lo, std::size_t hi, std::size_t depth,
                          std::uint16_t id) {
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        std::size_t p = mid;
        if (p > lo) {
            std::size_t nl = text.find('\n', p - 1);
            p = nl == NOT_FOUND ? text.size() : nl + 1;
        }
        std::size_t q = next_line_within(text, p, hi, depth);
        if (q >= hi) {
            hi = mid;
            continue;
        }
        std::size_t next = q;
        const std::string line = line_at(text, q, next);
        auto key = line.size() > depth && (depth == 0 || line[depth - 1] == '\t')
                       ? id_of(line.substr(depth))
                       : std::nullopt;
        if (!key || *key > id) {
            hi = mid;  // a later section, or a later vendor
        } else if (*key < id) {
            lo = next;
        } else {
            return q;
        }
    }
    return NOT_FOUND;
}

VendorHit vendor_hit(DatabaseText& text, std::size_t pos) {
    std::size_t next = pos;
    const std::string line = line_at(text, pos, next);
    return VendorHit{std::min(next, text.size()), name_after(line, 4), std::nullopt};
}

std::optional<VendorHit> find_vendor(DatabaseText& text, std::uint16_t vendor) {
    std::size_t hit = sorted_search(text, 0, text.size(), 0, vendor);
    if (hit != NOT_FOUND) return vendor_hit(text, hit);
    // Not where the order says: scan, for files that are not sorted.
    for (bool upper : {false, true}) {
        auto h = hex4(vendor, upper);
        std::string_view id(h.data(), 4);
        for (std::size_t pos = text.find(id, 0); pos != NOT_FOUND; pos = text.find(id, pos + 1)) {
            if (pos != 0 && text.at(pos - 1) != '\n') continue;
            std::size_t next = pos;
            if (starts_with_id(line_at(text, pos, next), vendor)) return vendor_hit(text, pos);
        }
    }
    return std::nullopt;
}

// Within a vendor's block: the device's name, or its subsystem's when that entry exists.
std::optional<std::string> device_at(DatabaseText& text, std::size_t pos,
                                     std::optional<std::uint16_t> subvendor,
                                     std::optional<std::uint16_t> subdevice) {
    std::size_t next = pos;
    auto found = name_after(line_at(text, pos, next).substr(1), 4);
    if (!found || !subvendor || !subdevice) return found;
    // "\t\tssss dddd  name" lines follow the device.
    Lines lines(text, std::min(next, text.size()));
    std::string line;
    while (lines.next(line)) {
        if (line.empty() || line.front() == '#') continue;
        if (line.size() < 2 || line[0] != '\t' || line[1] != '\t') break;
        std::string_view sub = std::string_view(line).substr(2);
        if (sub.size() > 10 && starts_with_id(sub, *subvendor) &&
            starts_with_id(sub.substr(5), *subdevice)) {
            if (auto name = name_after(sub, 9)) return name;
        }
    }
    return found;
}

std::optional<std::string> search_device(DatabaseText& text, VendorHit& vendor,
                                         std::uint16_t device,
                                         std::optional<std::uint16_t> subvendor,
                                         std::optional<std::uint16_t> subdevice) {
    // One pass to the end of the vendor's block, remembered for the next device of the vendor.
    // It finds this device's line on the way: the first device of a vendor (often its only
    // one, and often one the database lacks, in a block thousands of lines long) needs no
    // further look.
    if (!vendor.end) {
        std::size_t line = NOT_FOUND;
        const DeviceLine is_device_line(device);
        vendor.end =
            text.find_line(vendor.body, text.size(), [&](std::string_view first, std::size_t at) {
                if (line == NOT_FOUND && is_device_line(first)) line = at;
                return is_entry_within(first, 0);
            });
        if (line == NOT_FOUND) return std::nullopt;
        return device_at(text, line, subvendor, subdevice);
    }
    std::size_t end = *vendor.end;
    std::size_t hit = sorted_search(text, vendor.body, end, 1, device);
    if (hit != NOT_FOUND) return device_at(text, hit, subvendor, subdevice);
    // Not where the order says (a device the database lacks, or a file that is not sorted):
    // look at each line of the block for "\t<id>", in either case.
    if (vendor.body > end) return std::nullopt;
    const std::size_t line =
        text.find_line(vendor.body, end,
                       [is_device_line = DeviceLine(device)](std::string_view first, std::size_t) {
                           return is_device_line(first);
                       });
    if (line < end) return device_at(text, line, subvendor, subdevice);
    return std::nullopt;
}

std::optional<std::string> find_device(DatabaseText& text, VendorHit& vendor, std::uint16_t device,
                                       std::optional<std::uint16_t> subvendor,
                                       std::optional<std::uint16_t> subdevice) {
    const auto key =
        std::make_tuple(device, subvendor ? int{*subvendor} : -1, subdevice ? int{*subdevice} : -1);
    auto it = vendor.devices.find(key);
    if (it == vendor.devices.end())
        it = vendor.devices.emplace(key, search_device(text, vendor, device, subvendor, subdevice))
                 .first;
    return it->second;
}

std::vector<std::filesystem::path> candidates(const Root& root, std::string_view file) {
    std::string name(file);
    return {root / ("/usr/share/misc/" + name), root / ("/usr/share/hwdata/" + name)};
}

// A database and where the vendors asked for so far are in it. It stays open for the life of
// the process: several readers name devices in every view, and each used to read the file
// afresh and search it for the same vendors again (most PCI functions are Intel's or AMD's,
// and Intel's block alone is thousands of lines). It is a name table, not a fact about the
// machine; a file replaced or rewritten since it was opened (a package upgrade) is opened
// again. A lookup holds its database, so one opened again meanwhile does not pull it away.
struct Database {
    DatabaseText file;
    std::mutex lock;  // over `vendors`, whose entries learn their end on first use
    std::map<std::uint16_t, std::optional<VendorHit>> vendors;
};

std::shared_ptr<Database> open_database(const std::filesystem::path& path) {
    static std::mutex lock;
    static std::map<std::filesystem::path, std::shared_ptr<Database>> loaded;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::lock_guard<std::mutex> hold(lock);
    auto it = loaded.find(path);
    if (it != loaded.end() && it->second->file.is_current(st)) return it->second;
    auto database = std::make_shared<Database>();
    if (!database->file.open(path, st)) return nullptr;
    loaded[path] = database;
    return database;
}

// One ids file, found on the first lookup. Lookups search for the vendor's line instead of
// building a map: a view asks for a handful of names, and indexing the whole database would
// cost far more than those few searches.
class IdsFile {
  public:
    explicit IdsFile(std::vector<std::filesystem::path> candidates)
        : candidates_(std::move(candidates)) {}

    Database* database() {
        if (!loaded_) {
            loaded_ = true;
            for (const auto& path : candidates_)
                if ((database_ = open_database(path))) break;
        }
        return database_.get();
    }

  private:
    std::vector<std::filesystem::path> candidates_;
    bool loaded_ = false;
    std::shared_ptr<Database> database_;
};

// A vendor's entry in the database, under the database's lock; null when the database or the
// vendor is missing.
class VendorLookup {
  public:
    VendorLookup(IdsFile& file, std::uint16_t id) : database_(file.database()) {
        if (!database_) return;
        hold_ = std::unique_lock<std::mutex>(database_->lock);
        auto& vendors = database_->vendors;
        auto it = vendors.find(id);
        if (it == vendors.end()) it = vendors.emplace(id, find_vendor(text(), id)).first;
        if (it->second) hit_ = &*it->second;
    }
    VendorHit* hit() const { return hit_; }
    DatabaseText& text() const { return database_->file; }

  private:
    Database* database_;
    std::unique_lock<std::mutex> hold_;
    VendorHit* hit_ = nullptr;
};

}  // namespace

struct DeviceNames::Impl {
    IdsFile pci;
    IdsFile usb;
};

DeviceNames::DeviceNames(const Root& root)
    : impl_(std::make_unique<Impl>(
          Impl{IdsFile(candidates(root, "pci.ids")), IdsFile(candidates(root, "usb.ids"))})) {}

DeviceNames::~DeviceNames() = default;

std::optional<std::string> DeviceNames::pci_vendor(std::uint16_t vendor) {
    VendorLookup lookup(impl_->pci, vendor);
    if (!lookup.hit()) return std::nullopt;
    return lookup.hit()->name;
}

std::optional<std::string> DeviceNames::pci_device(std::uint16_t vendor, std::uint16_t device,
                                                   std::optional<std::uint16_t> subvendor,
                                                   std::optional<std::uint16_t> subdevice) {
    VendorLookup lookup(impl_->pci, vendor);
    if (!lookup.hit()) return std::nullopt;
    return find_device(lookup.text(), *lookup.hit(), device, subvendor, subdevice);
}

std::optional<std::string> DeviceNames::usb_vendor(std::uint16_t vendor) {
    VendorLookup lookup(impl_->usb, vendor);
    if (!lookup.hit()) return std::nullopt;
    return lookup.hit()->name;
}

std::optional<std::string> DeviceNames::usb_product(std::uint16_t vendor, std::uint16_t product) {
    VendorLookup lookup(impl_->usb, vendor);
    if (!lookup.hit()) return std::nullopt;
    return find_device(lookup.text(), *lookup.hit(), product, std::nullopt, std::nullopt);
}

}  // namespace sysinfo::lnx
