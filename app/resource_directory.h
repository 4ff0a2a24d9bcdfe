// Where the program's two read-only assets live, without a toolkit: both windows ask this.
#pragma once

#include <filesystem>

namespace shell {

// <exe_dir>/../share/tovaro-ultimate-tool when that folder exists (the build tree and the
// installed tree), else `exe_dir` when an asset sits beside the program (a portable folder),
// else `current_dir`. Never throws: a folder that cannot be inspected counts as absent.
std::filesystem::path resource_directory(const std::filesystem::path& exe_dir,
                                         const std::filesystem::path& current_dir);

}  // namespace shell
