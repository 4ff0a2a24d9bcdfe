#include "resource_directory.h"

#include "shell.h"

namespace shell {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The folder above `folder`: its last name taken off ("C:\bin" gives "C:\", "/usr/bin" gives
// "/usr"); a root stays itself.
std::string parent_of(std::string folder) {
    while (folder.size() > 1 && is_separator(folder.back())) folder.pop_back();
    const std::size_t last = folder.find_last_of("/\\");
    if (last == std::string::npos) return folder;
    // Keep the separator of a root: "/" or "C:\".
    const bool root = last == 0 || (last == 2 && folder[1] == ':');
    return folder.substr(0, root ? last + 1 : last);
}

}  // namespace

std::string join_path(const std::string& folder, const std::string& name, char separator) {
    if (folder.empty()) return name;
    if (is_separator(folder.back())) return folder + name;
    return folder + separator + name;
}

std::string resource_directory(const std::string& exe_dir, const std::string& current_dir,
                               const FileSystemProbe& probe, char separator) {
    if (!exe_dir.empty()) {
        const std::string shared = join_path(join_path(parent_of(exe_dir), "share", separator),
                                             "tovaro-ultimate-tool", separator);
        if (probe.is_directory && probe.is_directory(shared)) return shared;
        for (const char* name : {FONT_FILE, LOGO_FILE})
            if (probe.exists && probe.exists(join_path(exe_dir, name, separator))) return exe_dir;
    }
    return current_dir;
}

}  // namespace shell
