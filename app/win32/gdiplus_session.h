// GDI+ for the program's lifetime: it decodes the PNG pictures and draws the focus ring; the
// fills, rounded corners and text are GDI's (painter.h, script_text.h).
#pragma once

#include <windows.h>

namespace win32 {

class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

  private:
    ULONG_PTR token_ = 0;
};

}  // namespace win32
