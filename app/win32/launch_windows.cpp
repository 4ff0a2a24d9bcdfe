// Opening the system's tools on Windows, by full path from the system directory so that no
// program of the same name elsewhere on the search path is started instead.
#include <windows.h>

#include <string>

#include "app/launch.h"
#include "sysinfo/failure.h"
#include "wide_text.h"

namespace shell {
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

// A system error's code and the system's words for it, for support.
std::string system_error(DWORD code) {
    return "error " + std::to_string(code) + " (" + win32::error_message(code) + ")";
}

std::optional<std::string> no_system_directory() {
    return sysinfo::with_support_code(
        "Windows did not say where its system folder is. Starting the program again may help.",
        system_error(GetLastError()) + ", GetSystemDirectory");
}

// `for_person` says what could not be done when the program does not start.
Started start(const std::wstring& program, const std::wstring& arguments,
              const std::string& for_person) {
    std::wstring command = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    Started s;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &s.info))
        s.error = sysinfo::with_support_code(
            for_person, system_error(GetLastError()) + ", starting " + win32::utf8(program));
    return s;
}

// `start` hands the page to the shell and returns at once; a command interpreter that is
// still busy after this long is stuck.
constexpr DWORD INTERPRETER_TIMEOUT_MS = 15000;

// The person's part of a reason leaves the page's address to the support code: the window
// names the button in front of it.
std::optional<std::string> open_settings_page(const std::string& page) {
    if (!is_page_address(page))
        return sysinfo::with_support_code("This button names no Settings page Windows knows.",
                                          "not a page address: \"" + page + "\"");
    std::wstring dir = system_directory();
    if (dir.empty()) return no_system_directory();
    const std::wstring cmd = dir + L"\\cmd.exe";
    const std::string how = ", cmd /c start " + page;
    const std::string open_it_yourself = " Open Settings from the Start menu instead.";
    Started s = start(cmd, L"/c start " + std::wstring(page.begin(), page.end()),
                      "Windows could not open this Settings page: its command interpreter "
                      "(cmd.exe) did not start." +
                          open_it_yourself);
    if (s.error) return s.error;
    CloseHandle(s.info.hThread);
    std::optional<std::string> failure;
    DWORD waited = WaitForSingleObject(s.info.hProcess, INTERPRETER_TIMEOUT_MS);
    DWORD code = 0;
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(s.info.hProcess, 1);
        failure = sysinfo::with_support_code("Windows did not open this Settings page within " +
                                                 std::to_string(INTERPRETER_TIMEOUT_MS / 1000) +
                                                 " seconds." + open_it_yourself,
                                             "timed out" + how);
    } else if (!GetExitCodeProcess(s.info.hProcess, &code)) {
        failure =
            sysinfo::with_support_code("Windows did not say whether this Settings page opened.",
                                       system_error(GetLastError()) + how);
    } else if (code != 0) {
        failure = sysinfo::with_support_code(
            "Windows could not open this Settings page. It may be missing or turned off on "
            "this computer." +
                open_it_yourself,
            "exit code " + std::to_string(code) + how);
    }
    CloseHandle(s.info.hProcess);
    return failure;
}

std::optional<std::string> start_program(const std::string& name) {
    if (!is_program_name(name))
        return sysinfo::with_support_code("This button names no program Windows knows.",
                                          "not a program name: \"" + name + "\"");
    std::wstring dir = system_directory();
    if (dir.empty()) return no_system_directory();
    Started s = start(
        dir + L"\\" + std::wstring(name.begin(), name.end()), L"",
        "Windows could not start " + name + ". It may be missing from this edition of Windows.");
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
    return sysinfo::with_support_code("This button opens nothing Windows knows.",
                                      "unknown kind of tool");
}

}  // namespace shell
