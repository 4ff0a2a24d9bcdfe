#include "resource_path.h"

#include <windows.h>

#include <system_error>
#include <vector>

#include "app/resource_directory.h"
#include "wide_text.h"

namespace {

std::filesystem::path program_folder() {
    // Long paths are allowed: grow the buffer until the whole name fits.
    std::vector<wchar_t> name(MAX_PATH);
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) return std::filesystem::path(std::wstring(name.data(), n)).parent_path();
        if (name.size() > 32768) return {};
        name.resize(name.size() * 2);
    }
}

}  // namespace

std::filesystem::path resource_path(const std::string& relative_path) {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return shell::resource_directory(program_folder(), current) / win32::wide(relative_path);
}
