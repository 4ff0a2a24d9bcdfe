// Opening the system's tools on Windows, by full path from the system directory so that no
// program of the same name elsewhere on the search path is started instead.
#include <windows.h>

#include <string>

#include "app/launch.h"
#include "wide_text.h"

namespace app {
namespace {

std::wstring system_directory() {
    wchar_t path[MAX_PATH];
    UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::wstring(path, n);
}

// Targets are ASCII words: the command interpreter must find no metacharacter (& | < > ^ %
// quotes or blanks) in a page address, and a program name must not lead out of the system
// directory.
bool safe_chars(const std::string& s, const char* extra) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        for (const char* e = extra; !ok && *e; ++e) ok = c == static_cast<unsigned char>(*e);
        if (!ok) return false;
    }
    return true;
}

bool is_page_address(const std::string& s) {
    auto colon = s.find(':');
    return safe_chars(s, ":.") && colon != std::string::npos && colon > 0;
}

bool is_program_name(const std::string& s) {
    return safe_chars(s, ".") && s.find("..") == std::string::npos && s.front() != '.' &&
           s.size() > 4 && _stricmp(s.c_str() + s.size() - 4, ".exe") == 0;
}

struct Started {
    PROCESS_INFORMATION info{};
    std::optional<std::string> error;
};

Started start(const std::wstring& program, const std::wstring& arguments) {
    std::wstring command = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    Started s;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &s.info))
        s.error =
            "Cannot start " + win32::utf8(program) + ": " + win32::error_message(GetLastError());
    return s;
}

// `start` hands the page to the shell and returns at once; a command interpreter that is
// still busy after this long is stuck.
constexpr DWORD INTERPRETER_TIMEOUT_MS = 15000;

std::optional<std::string> open_settings_page(const std::string& page) {
    if (!is_page_address(page)) return "Not a Settings page address: \"" + page + "\"";
    std::wstring dir = system_directory();
    if (dir.empty())
        return "Cannot find the system directory: " + win32::error_message(GetLastError());
    const std::wstring cmd = dir + L"\\cmd.exe";
    Started s = start(cmd, L"/c start " + std::wstring(page.begin(), page.end()));
    if (s.error) return s.error;
    CloseHandle(s.info.hThread);
    std::optional<std::string> failure;
    DWORD waited = WaitForSingleObject(s.info.hProcess, INTERPRETER_TIMEOUT_MS);
    DWORD code = 0;
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(s.info.hProcess, 1);
        failure = "The command interpreter did not finish opening " + page;
    } else if (!GetExitCodeProcess(s.info.hProcess, &code)) {
        failure =
            "Cannot tell whether " + page + " opened: " + win32::error_message(GetLastError());
    } else if (code != 0) {
        // The caller names the page: the reason alone, or the page is named twice.
        failure = "the command interpreter ended with exit code " + std::to_string(code);
    }
    CloseHandle(s.info.hProcess);
    return failure;
}

std::optional<std::string> start_program(const std::string& name) {
    if (!is_program_name(name)) return "Not a program name: \"" + name + "\"";
    std::wstring dir = system_directory();
    if (dir.empty())
        return "Cannot find the system directory: " + win32::error_message(GetLastError());
    Started s = start(dir + L"\\" + std::wstring(name.begin(), name.end()), L"");
    if (s.error) return s.error;
    CloseHandle(s.info.hThread);
    CloseHandle(s.info.hProcess);  // not waited for
    return std::nullopt;
}

}  // namespace

std::optional<std::string> launch(const views::Launch& what) {
    switch (what.kind) {
        case views::Launch::Kind::SettingsPage:
            return open_settings_page(what.target);
        case views::Launch::Kind::Program:
            return start_program(what.target);
    }
    return "Unknown kind of tool";
}

}  // namespace app
