// What a path names, found without opening it: opening a FIFO that no one writes to, a pipe or
// a device for reading can block for good (or take the one instance a pipe server offers), so
// only a regular file is opened at all.
#pragma once

#include <filesystem>
#include <string>

namespace sysinfo::recorded {

enum class FileKind {
    Regular,
    Missing,     // no such file
    Other,       // a folder, a FIFO, a pipe, a device (NUL, CON, /dev/null)
    Unreadable,  // its type cannot be told: `reason` says why
};

struct FileCheck {
    FileKind kind = FileKind::Missing;
    std::string reason;
};

FileCheck check_file(const std::filesystem::path& path);

}  // namespace sysinfo::recorded
