#include "font_registration.h"

#include <windows.h>

#include "app/shell.h"
#include "wide_text.h"

namespace win32 {

namespace {

int CALLBACK note_family(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

bool family_installed(const std::wstring& family) {
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, family.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, note_family, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

std::optional<std::string> register_font(const std::filesystem::path& path) {
    const std::wstring file = path.wstring();
    SetLastError(ERROR_SUCCESS);
    // The number of fonts added; 0 when none was.
    if (AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) == 0) {
        const DWORD code = GetLastError();
        const std::string where = utf8(file);
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return "font file not found: " + where;
        if (code != ERROR_SUCCESS) return "cannot add " + where + ": " + error_message(code);
        return "no font could be loaded from " + where;
    }
    const std::wstring family = wide(shell::FONT_FAMILY);
    if (!family_installed(family)) {
        RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
        return utf8(file) + " does not provide the family \"" + shell::FONT_FAMILY + "\"";
    }
    return std::nullopt;
}

}  // namespace win32
