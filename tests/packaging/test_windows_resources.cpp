// Reads back the resources that the program's .rc puts into an exe: the version block, the
// application manifest and the icon group. Linked with the same .rc as the program, so a
// resource that fails to embed, or a version that no longer follows the project, fails here.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Running tally shared by the whole program: check() adds to it and main() turns it into the exit
// status. A failed check does not stop the run, so code that depends on a checked condition has to
// test it again itself.
int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++failures;
}

// Widens char by char with no decoding, so the result is right only for ASCII text, such as a
// dotted version number.
std::wstring widen(const char* text) {
    std::wstring out;
    for (const char* p = text; *p; ++p) out += static_cast<wchar_t>(*p);
    return out;
}

// Looks only in the string table for language 0409 (US English) and code page 04B0 (1200,
// Unicode); strings stored under another pair come back empty. A missing string and an empty one
// look the same to the caller. The value found points into the block, so it is copied out.
std::wstring version_string(const std::vector<char>& block, const wchar_t* name) {
    std::wstring key = L"\\StringFileInfo\\040904B0\\";
    key += name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

// The null module means the running exe itself. The copy takes its length from SizeofResource
// because resource data is binary and may hold zero bytes. A resource that is not found gives an
// empty string.
std::string resource_bytes(LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

void check_version() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(exe, &handle);
    check(size > 0, "the exe has a version resource");
    if (size == 0) return;
    std::vector<char> block(size);
    check(GetFileVersionInfoW(exe, 0, size, block.data()) != 0, "the version resource reads");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\" asks for the fixed part of the block. The pointer returned lies inside the
    // block, so it needs no freeing but must not outlive it.
    bool has_fixed =
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed;
    check(has_fixed, "fixed file info present");
    unsigned major = 0, minor = 0, patch = 0;
    // Parts that the version text lacks keep their 0, so "1.2" would give patch 0.
    std::sscanf(TOVARO_VERSION, "%u.%u.%u", &major, &minor, &patch);
    if (has_fixed) {
        // Each 32-bit half packs two 16-bit parts: 1.2.3 must read as 0x00010002 and 0x00030000,
        // which also requires the fourth part to be 0.
        check(fixed->dwFileVersionMS == (major << 16 | minor) &&
                  fixed->dwFileVersionLS == patch << 16,
              "numeric file version is the project version");
        check(fixed->dwFileType == VFT_APP, "file type is an application");
    }

    check(version_string(block, L"ProductVersion") == widen(TOVARO_VERSION),
          "ProductVersion is the project version");
    check(version_string(block, L"FileVersion") == widen(TOVARO_VERSION),
          "FileVersion is the project version");
    check(version_string(block, L"ProductName") == L"tovaro Ultimate Tool", "ProductName");
    check(version_string(block, L"OriginalFilename") == L"tovaro-ultimate-tool.exe",
          "OriginalFilename");
    check(!version_string(block, L"FileDescription").empty(), "FileDescription present");
    check(version_string(block, L"LegalCopyright").find(L"MIT") != std::wstring::npos,
          "LegalCopyright names the licence");
}

void check_manifest() {
    // RT_MANIFEST resource 1: the one Windows applies when it starts the process.
    std::string manifest = resource_bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    check(!manifest.empty(), "the exe carries an application manifest");
    // These are plain substring matches. The angle brackets make a value fill its whole element,
    // so even added whitespace around it in the manifest fails the check.
    for (const char* setting : {"level=\"asInvoker\"", ">PerMonitorV2<", ">true/pm<", ">UTF-8<",
                                "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        std::string what = std::string("manifest holds ") + setting;
        check(manifest.find(setting) != std::string::npos, what.c_str());
    }
}

void check_icon() {
    // GRPICONDIR: reserved, type (1 = icon), count, then 14-byte entries whose first byte is
    // the width (0 meaning 256).
    std::string group = resource_bytes(L"IDI_APPLICATION_ICON", MAKEINTRESOURCEW(14));
    check(group.size() >= 6, "the exe carries the icon group");
    if (group.size() < 6) return;
    // The count is little-endian in bytes 4 and 5. The unsigned casts keep bytes of 0x80 and up
    // from turning negative. Bytes 7 and 0 give 7 entries, so the group must be 6 + 14 * 7 = 104
    // bytes.
    unsigned count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5])
                                                                << 8;
    check(group.size() == 6 + 14 * count, "icon group is well formed");
    bool has_16 = false, has_256 = false;
    // The second condition keeps reads inside the data when the count promises more entries than
    // are there, since the failed check above does not return.
    for (unsigned i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
        unsigned char width = static_cast<unsigned char>(group[6 + 14 * i]);
        has_16 = has_16 || width == 16;
        has_256 = has_256 || width == 0;
    }
    check(has_16 && has_256, "icon has the 16 px and the 256 px image");
}

}  // namespace

int main() {
    check_version();
    check_manifest();
    check_icon();
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
