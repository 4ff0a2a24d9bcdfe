// The double's class factory, for DllGetClassObject.
#pragma once

// clang-format off
#include <windows.h>
#include <wbemcli.h>
// clang-format on

#include "recording.h"

namespace wmi_double {

// The factory of the WMI locator (CLSID_WbemLocator); any other class is not ours.
HRESULT get_class_object(REFCLSID clsid, REFIID iid, void** out);

}  // namespace wmi_double
