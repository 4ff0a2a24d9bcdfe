/*
 * Starts GDI+ on construction and shuts it down on destruction; a zero token marks a failed start.
 */
#include "gdiplus_session.h"

#include "colours.h"

namespace win32 {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace win32
