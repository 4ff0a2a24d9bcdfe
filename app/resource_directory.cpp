#include "resource_directory.h"

#include <system_error>

#include "shell.h"

namespace shell {

std::filesystem::path resource_directory(const std::filesystem::path& exe_dir,
                                         const std::filesystem::path& current_dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!exe_dir.empty()) {
        const fs::path shared = exe_dir / ".." / "share" / "tovaro-ultimate-tool";
        if (fs::is_directory(shared, error)) return shared.lexically_normal();
        for (const char* name : {FONT_FILE, LOGO_FILE})
            if (fs::exists(exe_dir / name, error)) return exe_dir.lexically_normal();
    }
    return current_dir;
}

}  // namespace shell
