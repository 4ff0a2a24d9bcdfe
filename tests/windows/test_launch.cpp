// The launcher under Wine: Settings pages do not exist there (cmd's `start` fails), the
// system's programs do. Whatever a test starts, it ends.
#include <gtest/gtest.h>
// windows.h first, the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <string>
#include <vector>

#include "app/launch.h"

using views::Launch;

namespace {

// Ends the children of this process that run `exe`, waiting up to `ms` for them to appear.
int end_children_named(const wchar_t* exe, DWORD ms) {
    int ended = 0;
    for (DWORD waited = 0; waited <= ms && ended == 0; waited += 100) {
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL ok = Process32FirstW(snap, &entry); ok; ok = Process32NextW(snap, &entry)) {
            if (entry.th32ParentProcessID != GetCurrentProcessId() ||
                _wcsicmp(entry.szExeFile, exe) != 0)
                continue;
            if (HANDLE p =
                    OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
                TerminateProcess(p, 0);
                WaitForSingleObject(p, 5000);
                CloseHandle(p);
                ++ended;
            }
        }
        CloseHandle(snap);
        if (ended == 0) Sleep(100);
    }
    return ended;
}

}  // namespace

TEST(Launch, SettingsPageFailureIsReported) {
    // Under Wine `cmd /c start ms-settings:about` fails: with exit code 1, and now and then,
    // on a busy machine, 9009. Which code it is is Wine's business; that it is reported is ours.
    auto failure = shell::launch({Launch::Kind::SettingsPage, "ms-settings:about"});
    ASSERT_TRUE(failure.has_value());
    // What a person can do first, the code for support last; the window names the button.
    const std::string words =
        "Windows could not open this Settings page. It may be missing or turned off on this "
        "computer. Open Settings from the Start menu instead.\n"
        "Code for support: exit code ";
    EXPECT_EQ(failure->substr(0, words.size()), words) << *failure;
    const std::string how = ", cmd /c start ms-settings:about";
    ASSERT_GT(failure->size(), words.size() + how.size()) << *failure;
    EXPECT_EQ(failure->substr(failure->size() - how.size()), how) << *failure;
    const std::string code =
        failure->substr(words.size(), failure->size() - words.size() - how.size());
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << *failure;
}

TEST(Launch, ProgramStartsWithoutWaiting) {
    DWORD before = GetTickCount();
    auto failure = shell::launch({Launch::Kind::Program, "msinfo32.exe"});
    DWORD took = GetTickCount() - before;
    EXPECT_FALSE(failure.has_value()) << *failure;
    EXPECT_LT(took, 5000u) << "launch must not wait for the program";
    EXPECT_EQ(end_children_named(L"msinfo32.exe", 5000), 1);
}

TEST(Launch, MissingProgramGivesReason) {
    auto failure = shell::launch({Launch::Kind::Program, "no_such_tool.exe"});
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("no_such_tool.exe"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("system32"), std::string::npos) << "started by full path: " << *failure;
}

TEST(Launch, TargetsThatCouldReachFurtherAreRefused) {
    const std::vector<Launch> refused = {
        {Launch::Kind::SettingsPage, "ms-settings:about & calc.exe"},
        {Launch::Kind::SettingsPage, "ms-settings:about|calc"},
        {Launch::Kind::SettingsPage, "\"ms-settings:about\""},
        {Launch::Kind::SettingsPage, "%COMSPEC%"},
        {Launch::Kind::SettingsPage, ""},
        {Launch::Kind::Program, "..\\evil.exe"},
        {Launch::Kind::Program, "C:\\temp\\msinfo32.exe"},
        {Launch::Kind::Program, "msinfo32.exe /report x"},
        {Launch::Kind::Program, "notepad"},
        {Launch::Kind::Program, ""},
    };
    for (const auto& l : refused) {
        auto failure = shell::launch(l);
        EXPECT_TRUE(failure.has_value()) << l.target;
    }
    EXPECT_EQ(end_children_named(L"cmd.exe", 0), 0) << "nothing refused reached cmd";
}
