#include "ids_search.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "sysfs.h"

namespace sysinfo::lnx {
namespace {

constexpr std::size_t NOT_FOUND = IdsSearch::NOT_FOUND;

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

}  // namespace

std::size_t IdsSearch::next_top_line(std::size_t pos, std::size_t hi) {
    auto after = no_top_lines_.upper_bound(pos);
    if (after != no_top_lines_.begin()) {
        const auto known = std::prev(after);
        if (pos < known->second) return std::min(known->second, hi);
    }
    const std::size_t limit = after == no_top_lines_.end() ? text_.size() : after->first;
    const std::size_t stop = std::min(limit, hi);
    // Nearly every line of a block is indented: only the others are looked at.
    const WindowedFile::LineStart untabbed{'\t', true};
    const std::size_t found =
        text_.find_line(pos, stop, untabbed, [](std::string_view first, std::size_t) {
            const char c = first.empty() ? '\n' : first[0];
            return c != '\t' && c != '#' && c != '\n' && c != '\r';
        });
    if (found < stop) {
        if (pos < found) no_top_lines_.emplace(pos, found);
        return found;
    }
    if (stop < limit) return hi;  // none before `hi`, which is no line of its own
    // The walk ran into a stretch walked before, or to the end of the text.
    std::size_t end = text_.size();
    if (after != no_top_lines_.end()) {
        end = after->second;
        no_top_lines_.erase(after);
    }
    if (pos < end) no_top_lines_.emplace(pos, end);
    return std::min(end, hi);
}

// A binary search over byte offsets in [lo, hi) for the line with `id` at `depth` tabs: a few
// dozen short skips over deeper lines. An unsorted or damaged file can make it miss; callers
// then scan.
std::size_t IdsSearch::sorted_search(std::size_t lo, std::size_t hi, std::size_t depth,
                                     std::uint16_t id) {
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        std::size_t p = mid;
        if (p > lo) {
            std::size_t nl = text_.find('\n', p - 1);
            p = nl == NOT_FOUND ? text_.size() : nl + 1;
        }
        const std::size_t q =
            depth == 0 ? next_top_line(p, hi)
                       : text_.find_line(p, hi, [depth](std::string_view first, std::size_t) {
                             return is_entry_within(first, depth);
                         });
        if (q >= hi) {
            hi = mid;
            continue;
        }
        std::size_t next = q;
        const std::string line = text_.line_at(q, next);
        auto key = line.size() > depth && (depth == 0 || line[depth - 1] == '\t')
                       ? id_of(std::string_view(line).substr(depth))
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

// Not where the order says: the vendor's line searched for by its bytes, for files that are
// not sorted.
std::size_t IdsSearch::scan_for_vendor(std::uint16_t id) {
    for (bool upper : {false, true}) {
        auto h = hex4(id, upper);
        std::string_view needle(h.data(), 4);
        for (std::size_t pos = text_.find(needle, 0); pos != NOT_FOUND;
             pos = text_.find(needle, pos + 1)) {
            if (pos != 0 && text_.at(pos - 1) != '\n') continue;
            std::size_t next = pos;
            if (starts_with_id(text_.line_at(pos, next), id)) return pos;
        }
    }
    return NOT_FOUND;
}

std::optional<IdsSearch::Vendor> IdsSearch::vendor(std::uint16_t id) {
    std::size_t hit = sorted_search(0, text_.size(), 0, id);
    if (hit == NOT_FOUND) hit = scan_for_vendor(id);
    if (hit == NOT_FOUND) return std::nullopt;
    std::size_t next = hit;
    const std::string line = text_.line_at(hit, next);
    return Vendor{std::min(next, text_.size()), name_after(line, 4), std::nullopt};
}

// Not where the order says (a device the database lacks, or a block that is not sorted): the
// first line of the block that is the device's, "\t<id><blank>" in either case. One pass
// over the block's lines, a few instructions each.
std::size_t IdsSearch::scan_for_device(const Vendor& vendor, std::uint16_t device) {
    const auto lower = hex4(device, false), upper = hex4(device, true);
    const std::size_t end = *vendor.end;
    const WindowedFile::LineStart device_line{'\t', false, lower[0], upper[0]};
    const std::size_t line =
        text_.find_line(vendor.body, end, device_line, [&](std::string_view first, std::size_t) {
            if (first.size() <= 5 || first[0] != '\t' || !is_blank(first[5])) return false;
            for (std::size_t i = 0; i < 4; ++i)
                if (first[i + 1] != lower[i] && first[i + 1] != upper[i]) return false;
            return true;
        });
    return line < end ? line : NOT_FOUND;
}

std::size_t IdsSearch::device_line(Vendor& vendor, std::uint16_t device) {
    if (!vendor.end) vendor.end = next_top_line(vendor.body, text_.size());
    const std::size_t end = *vendor.end;
    if (vendor.body == 0 || vendor.body > end) return NOT_FOUND;
    const std::size_t hit = sorted_search(vendor.body, end, 1, device);
    return hit != NOT_FOUND ? hit : scan_for_device(vendor, device);
}

std::optional<std::string> IdsSearch::device_name(std::size_t line,
                                                  std::optional<std::uint16_t> subvendor,
                                                  std::optional<std::uint16_t> subdevice) {
    std::size_t next = line;
    auto found = name_after(std::string_view(text_.line_at(line, next)).substr(1), 4);
    if (!found || !subvendor || !subdevice) return found;
    // "\t\tssss dddd  name" lines follow the device.
    for (std::size_t pos = std::min(next, text_.size()); pos < text_.size();) {
        const std::string sub_line = text_.line_at(pos, pos);
        if (sub_line.empty() || sub_line.front() == '#') continue;
        if (sub_line.size() < 2 || sub_line[0] != '\t' || sub_line[1] != '\t') break;
        const std::string_view sub = std::string_view(sub_line).substr(2);
        if (sub.size() > 10 && starts_with_id(sub, *subvendor) &&
            starts_with_id(sub.substr(5), *subdevice)) {
            if (auto name = name_after(sub, 9)) return name;
        }
    }
    return found;
}

}  // namespace sysinfo::lnx
