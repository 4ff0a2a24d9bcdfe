#include <windows.h>

#include <algorithm>

#include "sysinfo/recorded/file_bytes.h"
#include "sysinfo/recorded/refusals.h"

namespace sysinfo::recorded {

namespace {

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

std::string system_message(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    for (DWORD i = 0; i < length; ++i)  // the system's messages are ASCII in every locale we meet
        if (text[i] >= 0x20 && text[i] < 0x7F) out += static_cast<char>(text[i]);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out.empty() ? "error " + std::to_string(code) : out;
}

}  // namespace

std::string read_file_bytes(const std::filesystem::path& path, std::uint64_t max_bytes) {
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throw refusal::no_such_file();
        throw refusal::unreadable(system_message(error));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw refusal::not_regular();
    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (size > max_bytes) throw refusal::too_large(max_bytes);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // The file may grow while it is read: never past the limit.
    while (true) {
        if (done == bytes.size()) {
            if (bytes.size() >= max_bytes) {
                char probe;
                DWORD more = 0;
                if (ReadFile(file.get(), &probe, 1, &more, nullptr) && more > 0)
                    throw refusal::too_large(max_bytes);
                break;
            }
            bytes.resize(std::min<std::uint64_t>(max_bytes, bytes.size() + (1 << 16)));
        }
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr))
            throw refusal::unreadable(system_message(GetLastError()));
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace sysinfo::recorded
