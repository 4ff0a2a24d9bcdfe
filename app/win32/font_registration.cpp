#include "font_registration.h"

#include <windows.h>

#include "app/shell.h"
#include "wide_text.h"

namespace win32 {

namespace {

// Asks GDI's font mapper for the family, as the window's text will: it names the face it
// really chose, another one when the family is not there.
bool family_available(const std::wstring& family) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    LOGFONTW wanted{};
    wanted.lfHeight = -12;
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, family.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    bool found = false;
    if (font) {
        HGDIOBJ old = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        if (GetTextFaceW(dc, LF_FACESIZE, face) > 0) found = lstrcmpiW(face, family.c_str()) == 0;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
    return found;
}

}  // namespace

std::optional<std::string> register_font(const std::wstring& file) {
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
    if (!family_available(family)) {
        RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
        return utf8(file) + " does not provide the family \"" + shell::FONT_FAMILY + "\"";
    }
    return std::nullopt;
}

}  // namespace win32
