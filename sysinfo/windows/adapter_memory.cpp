/*
 * Looks up a display adapter's memory size in the registry and puts it in place of an AdapterRAM
 * that has reached the cap. The Instance overload calls the Value overload, which asks
 * registry_adapter_memory only about a capped figure; that tries the device's own Enum entry and
 * then scans the display class. When neither gives a size, WMI's figure stays.
 */
#include "adapter_memory.h"

#include <windows.h>

#include <cwctype>
#include <string>

#include "device_id.h"
#include "registry_key.h"
#include "variant.h"

namespace sysinfo {
namespace {

constexpr wchar_t DISPLAY_GUID[] = L"{4d36e968-e325-11ce-bfc1-08002be10318}";
constexpr wchar_t DISPLAY_CLASS[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";
constexpr wchar_t ENUM_KEY[] = L"SYSTEM\\CurrentControlSet\\Enum\\";

constexpr wchar_t MEMORY_SIZE[] = L"HardwareInformation.qwMemorySize";

std::wstring lower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

std::optional<std::uint64_t> via_enum_driver(const std::wstring& device_id) {
    Key device(HKEY_LOCAL_MACHINE, ENUM_KEY + device_id);
    if (!device) return std::nullopt;
    auto driver = device.text(L"Driver");  // "{4d36e968-...}\0001"
    if (!driver) return std::nullopt;
    const std::wstring prefix = std::wstring(DISPLAY_GUID) + L"\\";
    // The registry may spell the GUID in either case, so a lowered copy is compared; lower keeps
    // the length, so the prefix's size also cuts the original text.
    if (lower(*driver).rfind(prefix, 0) != 0) return std::nullopt;
    const std::wstring instance = driver->substr(prefix.size());  // "0001"
    if (instance.empty() || instance.find(L'\\') != std::wstring::npos) return std::nullopt;
    Key adapter(HKEY_LOCAL_MACHINE, std::wstring(DISPLAY_CLASS) + L"\\" + instance);
    return adapter ? adapter.qword(MEMORY_SIZE) : std::nullopt;
}

std::optional<std::uint64_t> via_matching_id(const std::wstring& device_id) {
    Key display(HKEY_LOCAL_MACHINE, DISPLAY_CLASS);
    if (!display) return std::nullopt;
    const std::string wanted = to_utf8(device_id);
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // RegEnumKeyExW overwrites length with the name's length, so the full capacity, in
        // characters, is set again on every pass.
        DWORD length = sizeof(name) / sizeof(name[0]);
        LONG rc =
            RegEnumKeyExW(display.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) return std::nullopt;
        if (rc != ERROR_SUCCESS) continue;
        Key adapter(display.get(), name);
        if (!adapter) continue;
        auto matching = adapter.text(L"MatchingDeviceId");
        if (!matching || !same_display_device(wanted, to_utf8(*matching))) continue;
        if (auto size = adapter.qword(MEMORY_SIZE)) return size;
    }
}

}  // namespace

std::optional<std::uint64_t> registry_adapter_memory(std::string_view pnp_device_id) {
    if (pnp_device_id.empty()) return std::nullopt;
    const std::wstring id = to_wide(pnp_device_id);
    // The Enum entry leads to this very device's key, while the scan compares IDs by vendor,
    // device and perhaps subsystem, so two equal cards look alike to it.
    if (auto size = via_enum_driver(id)) return size;
    return via_matching_id(id);
}

Value mend_adapter_ram(const Value& adapter_ram, const Value& pnp_device_id) {
    auto ram = as_unsigned(adapter_ram);
    auto* id = std::get_if<std::string>(&pnp_device_id);
    // 4293918720 itself counts as capped: with 8589934592 in the registry, that is returned, while
    // 2147483648 stays without a registry read.
    if (!ram || *ram < ADAPTER_RAM_CAP || !id) return adapter_ram;
    if (auto size = registry_adapter_memory(*id)) return *size;
    return adapter_ram;
}

void mend_adapter_ram(Instance& adapter, const Value& pnp_device_id) {
    const Value& provided = adapter.get("AdapterRAM");
    Value mended = mend_adapter_ram(provided, pnp_device_id);
    if (mended == provided) return;
    Origin origin = adapter.origin("AdapterRAM");
    // WMI's figure is saved before set replaces the property that holds it.
    origin.unmended = provided;
    adapter.set("AdapterRAM", std::move(mended), std::move(origin));
}

}  // namespace sysinfo
