// A recording is opened only when it is a regular file: Windows' devices (NUL, CON, also as
// "C:\Windows\NUL.json"), a named pipe that no one writes to, a Unix character device seen
// through Wine's Z: drive, and a folder are "not a regular file", told without opening them
// (the pipe's server sees no client); a missing file is "no such file".
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sysinfo/recorded/file_kind.h"
#include "sysinfo/recorded/recording_file.h"

namespace {

namespace rec = sysinfo::recorded;

std::string problem_of(const std::filesystem::path& path) {
    try {
        rec::load_recording(path);
    } catch (const rec::RecordingError& e) {
        return e.what();
    }
    return "opened";
}

TEST(RecordingFileKind, DevicesFoldersAndMissingFilesAreToldWithoutOpening) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::filesystem::path folder(windows);
    struct Case {
        std::filesystem::path path;
        const char* problem;
    };
    const Case cases[] = {
        {L"NUL", "is not a regular file"},
        {L"CON", "is not a regular file"},
        {L"nul", "is not a regular file"},
        {folder / L"NUL.json", "is not a regular file"},
        {L"\\\\.\\NUL", "is not a regular file"},
        {L"Z:\\dev\\null", "is not a regular file"},
        {folder, "is not a regular file"},
        {folder / L"no-such-recording.json", "no such file"},
        {L"Z:\\no\\such\\folder\\machine.json", "no such file"},
    };
    for (const Case& c : cases) EXPECT_EQ(problem_of(c.path), c.problem) << c.path.string();
}

TEST(RecordingFileKind, APipeWithNoWriterIsNotConnectedTo) {
    const std::wstring name =
        L"\\\\.\\pipe\\tovaro-recording-test-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    OVERLAPPED waiting{};
    waiting.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const BOOL at_once = ConnectNamedPipe(pipe, &waiting);
    const DWORD pending = GetLastError();
    EXPECT_EQ(problem_of(name), "is not a regular file");
    EXPECT_EQ(rec::check_file(name).kind, rec::FileKind::Other);
    // Nothing connected to the pipe meanwhile.
    EXPECT_FALSE(at_once);
    EXPECT_EQ(pending, static_cast<DWORD>(ERROR_IO_PENDING));
    EXPECT_EQ(WaitForSingleObject(waiting.hEvent, 200), static_cast<DWORD>(WAIT_TIMEOUT));
    CancelIo(pipe);
    CloseHandle(waiting.hEvent);
    CloseHandle(pipe);
}

TEST(RecordingFileKind, ARegularFileIsOpened) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path file =
        std::filesystem::path(temp) / ("tovaro-kind-" + std::to_string(GetCurrentProcessId()));
    std::ofstream(file) << "S/N: 1\n";
    EXPECT_EQ(rec::check_file(file).kind, rec::FileKind::Regular);
    EXPECT_EQ(problem_of(file), "is not JSON (at byte 1)");
    std::filesystem::remove(file);
}

}  // namespace
