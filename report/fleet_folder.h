// A folder of a fleet's collection: for each machine (by its inventory name) its recording
// HOST.json, the playbook's status note HOST.status.json, and the file `ansible -t DIR` leaves
// for an ad-hoc command (named HOST, holding the module's result with the recording as its
// stdout). Whatever else the folder holds is passed over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace report {

struct FleetEntry {
    std::string host;  // the file name's stem, as UTF-8
    std::optional<std::filesystem::path> recording, status, tree;
};

// Every machine of the folder, sorted by host; or why the folder cannot be listed.
std::variant<std::vector<FleetEntry>, std::string> scan_fleet_folder(
    const std::filesystem::path& folder);

// A regular file of at most `limit` bytes, read whole (never mapped), or why not (`error`
// set, a sentence without the file's name: "is not a regular file").
struct FileBytes {
    std::string bytes;
    std::string error;
};
FileBytes read_bounded_file(const std::filesystem::path& path, std::uint64_t limit);

}  // namespace report
