// The exports COM looks for in an in-process server. The double is never unloaded: its
// objects point into the recording it read.
// clang-format off
#include <windows.h>
// clang-format on

#include "com_server.h"

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return wmi_double::get_class_object(clsid, iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return S_FALSE; }
