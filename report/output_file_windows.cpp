/*
 * Fills a uniquely named temporary file through Win32 calls, then moves it over the target. Paths
 * are kept as UTF-8 and widened for each system call. A handle_ of -1 and an empty temporary_ mean
 * nothing is left to clean up, so the destructor can run discard() in any state.
 */
#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "output_file.h"
#include "sysinfo/windows/variant.h"

namespace report {

namespace {

std::string reason(const std::string& what) {
    char text[48];
    std::snprintf(text, sizeof(text), ": error %lu", GetLastError());
    return what + text;
}

HANDLE as_handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::string ReplacingFile::open(const std::string& utf8_target) {
    target_ = utf8_target;
    const std::filesystem::path target(sysinfo::to_wide(utf8_target));
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = L".";
    // A name no one else uses: this process's id and a counter, made with CREATE_NEW so an
    // existing file is never opened.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[64];
        std::swprintf(suffix, 64, L".%lu.%u.tmp", GetCurrentProcessId(), ++counter);
        const std::wstring name =
            (folder / (L"." + target.filename().wstring() + suffix)).wstring();
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temporary_ = sysinfo::to_utf8(name);
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return {};
        }
        // Only a name already taken is worth another number; any other error would just repeat.
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return reason(utf8_target + ": no file can be made in its folder");
}

std::string ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, so one call takes at most 1 GiB; 2.5 GiB needs at least
        // three.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // Success with zero bytes counts as a refusal, since the loop would otherwise never end.
        if (!WriteFile(as_handle(handle_), bytes.data(), count, &written, nullptr) || written == 0)
            return reason(target_);
        bytes.remove_prefix(written);
    }
    return {};
}

std::string ReplacingFile::commit() {
    HANDLE file = as_handle(handle_);
    handle_ = -1;
    const bool flushed = FlushFileBuffers(file);
    // Taken before CloseHandle, which may replace the last error.
    std::string why = flushed ? std::string() : reason(target_);
    // Closed before the move, and before the delete in discard(): the handle was opened without
    // sharing, so both would fail while it is open.
    CloseHandle(file);
    if (why.empty() &&
        !MoveFileExW(sysinfo::to_wide(temporary_).c_str(), sysinfo::to_wide(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        why = reason(target_);
    if (!why.empty()) {
        discard();
        return why;
    }
    temporary_.clear();
    return {};
}

void ReplacingFile::discard() {
    if (handle_ != -1) CloseHandle(as_handle(handle_));
    handle_ = -1;
    if (!temporary_.empty()) DeleteFileW(sysinfo::to_wide(temporary_).c_str());
    temporary_.clear();
}

ReplacingFile::~ReplacingFile() { discard(); }

}  // namespace report
