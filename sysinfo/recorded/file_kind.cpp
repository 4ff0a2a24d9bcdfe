#include "file_kind.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#endif

namespace sysinfo::recorded {

#ifdef _WIN32

namespace {

// The Win32 device namespace (\\.\NUL, \\.\CON, \\.\pipe\NAME, \\.\COM1 ...) but not a drive
// or a share written in it (\\?\C:\..., \\?\UNC\...). The system turns "NUL", "CON" or
// "C:\folder\NUL.txt" into such a name; asking even for the attributes of a pipe connects to
// it, so these are told by their name alone.
bool device_name(const std::wstring& full) {
    if (full.size() < 4 || full[0] != L'\\' || full[1] != L'\\' ||
        (full[2] != L'.' && full[2] != L'?') || full[3] != L'\\')
        return false;
    const std::wstring rest = full.substr(4);
    if (rest.size() >= 2 && std::iswalpha(rest[0]) && rest[1] == L':') return false;
    if (rest.size() >= 4 && _wcsnicmp(rest.c_str(), L"UNC\\", 4) == 0) return false;
    return true;
}

std::string message_of(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// Whether the folder lists the name: what exists but gives no file attributes is no file
// (Wine answers so for a FIFO or a character device).
bool listed(const std::wstring& path) {
    if (path.find_first_of(L"*?") != std::wstring::npos) return false;  // a pattern, not a name
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

}  // namespace

FileCheck check_file(const std::filesystem::path& path) {
    const std::wstring name = path.wstring();
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    if (length > 0) full.resize(GetFullPathNameW(name.c_str(), length, full.data(), nullptr));
    if (device_name(full)) return {FileKind::Other, {}};

    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &attributes)) {
        if (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
            return {FileKind::Other, {}};
        return {FileKind::Regular, {}};
    }
    const DWORD error = GetLastError();
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return {FileKind::Missing, {}};
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return {FileKind::Unreadable, message_of(error)};
    }
    if (listed(name)) return {FileKind::Other, {}};
    return {FileKind::Unreadable, message_of(error)};
}

#else

FileCheck check_file(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);  // stat(): nothing is opened
    if (status.type() == std::filesystem::file_type::not_found) return {FileKind::Missing, {}};
    if (error) return {FileKind::Unreadable, error.message()};
    if (status.type() != std::filesystem::file_type::regular) return {FileKind::Other, {}};
    return {FileKind::Regular, {}};
}

#endif

}  // namespace sysinfo::recorded
