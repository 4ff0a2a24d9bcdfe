#include "resource_path.h"

#include <windows.h>

#include <vector>

#include "app/resource_directory.h"
#include "wide_text.h"

namespace {

// Long paths are allowed: the buffers grow until the whole name fits.
std::wstring program_folder() {
    std::vector<wchar_t> name(MAX_PATH);
    while (name.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            std::wstring path(name.data(), n);
            const std::size_t last = path.find_last_of(L"\\/");
            return last == std::wstring::npos ? std::wstring() : path.substr(0, last);
        }
        name.resize(name.size() * 2);
    }
    return {};
}

std::wstring current_folder() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return {};
    std::wstring path(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, path.data());
    path.resize(got < n ? got : 0);
    return path;
}

DWORD attributes(const std::string& path) { return GetFileAttributesW(win32::wide(path).c_str()); }

}  // namespace

std::wstring resource_path(const std::string& relative_path) {
    const shell::FileSystemProbe probe{
        [](const std::string& p) {
            const DWORD a = attributes(p);
            return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
        },
        [](const std::string& p) { return attributes(p) != INVALID_FILE_ATTRIBUTES; }};
    const std::string folder = shell::resource_directory(
        win32::utf8(program_folder()), win32::utf8(current_folder()), probe, '\\');
    return win32::wide(shell::join_path(folder, relative_path, '\\'));
}
