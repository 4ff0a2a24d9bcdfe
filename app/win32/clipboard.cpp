/*
 * Puts text on the clipboard in a movable global memory block, which belongs to the system once
 * SetClipboardData has succeeded.
 */
#include "clipboard.h"

#include <cstring>

#include "app/clipboard_text.h"
#include "wide_text.h"

namespace win32 {

bool copy_to_clipboard(HWND owner, const std::string& utf8_text) {
    const std::wstring text = wide(shell::with_crlf(utf8_text));
    // Another program may hold the clipboard for a moment.
    bool opened = false;
    // Ten tries with 20 ms pauses: a busy clipboard holds up the calling thread for about 200 ms.
    for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
        opened = OpenClipboard(owner) != FALSE;
        if (!opened) Sleep(20);
    }
    if (!opened) return false;
    bool done = false;
    // CF_UNICODETEXT ends with a null character, so "ab" takes 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (EmptyClipboard()) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (void* target = memory ? GlobalLock(memory) : nullptr) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (memory && !done) GlobalFree(memory);  // the clipboard did not take it
    }
    CloseClipboard();
    return done;
}

}  // namespace win32
