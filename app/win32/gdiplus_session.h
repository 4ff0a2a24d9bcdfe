// GDI+ for the program's lifetime: shapes and pictures are drawn with it, text with GDI.
#pragma once

#include <windows.h>

namespace win32 {

class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool started() const { return token_ != 0; }

  private:
    ULONG_PTR token_ = 0;
};

}  // namespace win32
