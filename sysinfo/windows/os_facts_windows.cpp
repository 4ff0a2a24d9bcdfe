/*
 * Answers the OsFacts questions on Windows: memory size, system identity, host name and the host's
 * IPv4 address. The class throws a runtime_error when the system gives no answer, while
 * default_route_ipv4 returns an empty string. host_ipv4 collects the addresses the name resolves
 * to and hands them to choose_host_ipv4, along with default_route_ipv4 as a function to call.
 * Winsock must be running before a name is resolved, which need_winsock sees to.
 */
#include "os_facts_windows.h"

// Winsock2.h before windows.h, which would pull in the old winsock.h.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>
// clang-format on

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "sysinfo/host_ipv4.h"
#include "sysinfo/os_facts.h"
#include "variant.h"

namespace sysinfo {

std::string windows_release(unsigned major, unsigned minor, unsigned build) {
    // Windows 11 still reports major version 10, so the build decides: 10.0.19045 gives "10",
    // 10.0.22631 gives "11".
    if (major == 10 && build >= 22000) return "11";
    // A minor outside 0 to 3 leaves the switch and ends as the bare major, "6".
    if (major == 6) {
        switch (minor) {
            case 0:
                return "Vista";
            case 1:
                return "7";
            case 2:
                return "8";
            case 3:
                return "8.1";
        }
    }
    if (major == 5 && (minor == 1 || minor == 2)) return "XP";
    return std::to_string(major);
}

namespace {

std::string last_error_text(DWORD code) {
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address through the pointer, so it goes back
    // with LocalFree once copied. IGNORE_INSERTS leaves placeholders such as %1 alone, as there
    // are no arguments to fill them.
    DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = n ? to_utf8(std::wstring_view(text, n)) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    // System messages end in a line break, which would split the caller's sentence.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Winsock for the process's life, started on first use.
void need_winsock() {
    // A static local is initialised once even when threads race. A failed start is remembered too,
    // so each later call throws again.
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0)
        throw std::runtime_error("Cannot start Windows Sockets: " + last_error_text(started));
}

std::string dotted(const in_addr& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return text;
}

// RtlGetVersion tells the truth where GetVersionEx answers what the manifest allows.
RTL_OSVERSIONINFOW real_version() {
    using RtlGetVersion = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
    RTL_OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    // ntdll is loaded in every process, and GetModuleHandleW adds no reference, so nothing is
    // released.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto get = ntdll ? reinterpret_cast<RtlGetVersion>(
                           reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                     : nullptr;
    if (!get || get(&info) != 0)
        throw std::runtime_error("Cannot read the Windows version from ntdll");
    return info;
}

class WindowsOsFacts final : public OsFacts {
  public:
    std::uint64_t total_physical_memory() override {
        // The installed RAM as the firmware reports it, in KiB; the usable total otherwise.
        ULONGLONG kib = 0;
        // For example, 16777216 KiB times 1024 is 17179869184 bytes, or 16 GiB.
        if (GetPhysicallyInstalledSystemMemory(&kib) && kib > 0) return kib * 1024;
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof(status);
        if (!GlobalMemoryStatusEx(&status))
            throw std::runtime_error("Cannot read the memory size: " +
                                     last_error_text(GetLastError()));
        return status.ullTotalPhys;
    }

    OsIdentity os_identity() override {
        RTL_OSVERSIONINFOW v = real_version();
        return {"Windows", windows_release(v.dwMajorVersion, v.dwMinorVersion, v.dwBuildNumber),
                std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + "." +
                    std::to_string(v.dwBuildNumber)};
    }

    std::string host_name() override {
        wchar_t name[256];
        DWORD size = sizeof(name) / sizeof(name[0]);
        // size goes in as the buffer's capacity and comes back as the length without the
        // terminator, which is what the view needs.
        if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size))
            throw std::runtime_error("Cannot read the host name: " +
                                     last_error_text(GetLastError()));
        return to_utf8(std::wstring_view(name, size));
    }

    std::string host_ipv4(const std::string& host) override {
        need_winsock();
        addrinfoW hints{};
        hints.ai_family = AF_INET;
        // Naming one socket type keeps the resolver from listing an address once for each type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfoW* found = nullptr;
        int rc = GetAddrInfoW(to_wide(host).c_str(), nullptr, &hints, &found);
        if (rc != 0)
            throw std::runtime_error("Cannot resolve " + host + ": " +
                                     last_error_text(static_cast<DWORD>(rc)));
        std::vector<std::string> resolved;
        for (const addrinfoW* it = found; it; it = it->ai_next) {
            if (it->ai_family != AF_INET || !it->ai_addr) continue;
            std::string text = dotted(reinterpret_cast<const sockaddr_in*>(it->ai_addr)->sin_addr);
            // Duplicates drop out while the resolver's order stays.
            if (std::find(resolved.begin(), resolved.end(), text) == resolved.end())
                resolved.push_back(std::move(text));
        }
        FreeAddrInfoW(found);
        // The function is passed, not its result, so the adapters are read only if
        // choose_host_ipv4 calls it.
        return choose_host_ipv4(host, resolved, default_route_ipv4);
    }
};

}  // namespace

std::string default_route_ipv4() {
    ULONG flags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                  GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    // Starts as overflow so that the loop runs at all. A call that finds the buffer too small
    // writes the needed size into size, and the next round grows to it; adapters may appear in
    // between, hence up to three tries.
    ULONG rc = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        rc = GetAdaptersAddresses(AF_INET, flags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (rc != NO_ERROR) return {};
    std::string best;
    ULONG best_metric = ULONG_MAX;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        if (a->OperStatus != IfOperStatusUp || a->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        if (!a->FirstGatewayAddress) continue;
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            if (u->Address.lpSockaddr->sa_family != AF_INET) continue;
            std::string ip =
                dotted(reinterpret_cast<const sockaddr_in*>(u->Address.lpSockaddr)->sin_addr);
            if (is_loopback_ipv4(ip)) continue;
            // Strictly lower wins, so a tie keeps the earlier adapter: metrics 35, 25, 25 choose
            // the second. best.empty() lets the first candidate in whatever its metric.
            if (best.empty() || a->Ipv4Metric < best_metric) {
                best = std::move(ip);
                best_metric = a->Ipv4Metric;
            }
            // One address per adapter: the first that is no loopback.
            break;
        }
    }
    return best;
}

std::unique_ptr<OsFacts> live_os_facts() { return std::make_unique<WindowsOsFacts>(); }

}  // namespace sysinfo
