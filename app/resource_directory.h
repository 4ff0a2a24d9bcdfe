// Where the program's two read-only assets live. The choice is made here, without a toolkit
// and without touching the disk itself, so both windows share it and tests can give it any
// file system; each window asks its own system what exists.
#pragma once

#include <functional>
#include <string>

namespace shell {

struct FileSystemProbe {
    std::function<bool(const std::string& path)> is_directory;
    std::function<bool(const std::string& path)> exists;
};

// <exe_dir>/../share/tovaro-ultimate-tool when that folder exists (the build tree and the
// installed tree), else `exe_dir` when an asset sits beside the program (a portable folder),
// else `current_dir`. Paths are UTF-8; `separator` is the system's ('\\' on Windows, where
// '/' is understood as well).
std::string resource_directory(const std::string& exe_dir, const std::string& current_dir,
                               const FileSystemProbe& probe, char separator);

// `folder` and `name` joined by `separator`, with none doubled.
std::string join_path(const std::string& folder, const std::string& name, char separator);

}  // namespace shell
