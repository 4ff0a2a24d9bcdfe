/*
 * Groups the files of a collection folder by machine and reads single files under a size cap.
 * scan_fleet_folder decides from the name which host and which slot of FleetEntry a file belongs
 * to, gathers the entries in a map keyed by host, then puts them in the fleet table's order. It
 * opens none of the files; read_bounded_file does that later, one path per call.
 */
#include "fleet_folder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "fleet_columns.h"

namespace report {

namespace {

namespace fs = std::filesystem;

std::string utf8_name(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

// The text must be longer than the ending, so a host cut from a matching name has at least one
// character.
bool ends_with(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.ends_with(end);
}

// A table written beside the recordings, a playbook, a log: no machine of the fleet.
bool is_other_file(std::string_view name) {
    for (std::string_view end : {".csv", ".html", ".htm", ".txt", ".md", ".yml", ".yaml", ".log",
                                 ".tmp", ".cfg", ".ini", ".retry", ".png"})
        if (ends_with(name, end)) return true;
    return false;
}

}  // namespace

std::variant<std::vector<FleetEntry>, std::string> scan_fleet_folder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return error.message();
    std::map<std::string, FleetEntry> by_host;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return error.message();
        const std::string name = utf8_name(it->path());
        // Hidden files: our own temporary files, editors' and file managers' leftovers.
        if (name.empty() || name.front() == '.') continue;
        std::error_code type_error;
        if (!it->is_regular_file(type_error)) continue;
        std::string host;
        std::optional<fs::path> FleetEntry::*slot = nullptr;
        // Tested before the plain .json: otherwise pc1.status.json would be taken as the recording
        // of a host pc1.status. The 12 cut off is the length of .status.json.
        if (ends_with(name, ".status.json")) {
            host = name.substr(0, name.size() - 12);
            slot = &FleetEntry::status;
        } else if (ends_with(name, ".json")) {
            host = name.substr(0, name.size() - 5);
            slot = &FleetEntry::recording;
        } else if (is_other_file(name)) {
            continue;
        } else {
            // An ad-hoc tree file is named by the host alone, which may hold dots
            // (pc1.example.org, 10.0.0.5).
            host = name;
            slot = &FleetEntry::tree;
        }
        // The first file of a host creates its entry and later ones fill its other slots, so
        // pc1.json and pc1.status.json give one machine.
        FleetEntry& entry = by_host[host];
        entry.host = host;
        entry.*slot = it->path();
    }
    std::vector<FleetEntry> entries;
    entries.reserve(by_host.size());
    for (auto& [host, entry] : by_host) entries.push_back(std::move(entry));
    // The map's order is by bytes, with pc10 before pc2. This sort gives the table's order, which
    // write_fleet relies on when it writes by host without sorting.
    std::stable_sort(entries.begin(), entries.end(), [](const FleetEntry& a, const FleetEntry& b) {
        FleetRow ra, rb;
        ra[FleetColumn::Host] = a.host;
        rb[FleetColumn::Host] = b.host;
        return fleet_row_before(ra, rb, FleetColumn::Host);
    });
    return entries;
}

FileBytes read_bounded_file(const fs::path& path, std::uint64_t limit) {
    FileBytes out;
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error) {
        out.error = "cannot be read: " + error.message();
        return out;
    }
    if (status.type() != fs::file_type::regular) {
        out.error = "is not a regular file";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "cannot be read";
        return out;
    }
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof(buffer));
        out.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk of 64 KiB, so at most one chunk beyond the limit is held, even
        // if the file grows while it is read.
        if (out.bytes.size() > limit) {
            out.bytes.clear();
            out.error = "is larger than " + std::to_string(limit >> 20) + " MiB";
            return out;
        }
    }
    // Reaching the end sets eof and fail but not bad, and the last partial chunk was appended
    // above.
    if (in.bad()) {
        out.bytes.clear();
        out.error = "cannot be read";
    }
    return out;
}

}  // namespace report
