// One open registry key, read only, closed with its owner.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace sysinfo {

class Key {
  public:
    Key(HKEY parent, const std::wstring& path) {
        if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    explicit operator bool() const { return key_ != nullptr; }
    HKEY get() const { return key_; }

    // REG_BINARY bytes, at most max_bytes of them; nullopt when missing, of another type or
    // larger.
    std::optional<std::string> binary(const wchar_t* name, DWORD max_bytes) const {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            type != REG_BINARY || size > max_bytes)
            return std::nullopt;
        std::string data(size, '\0');
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                             &size) != ERROR_SUCCESS ||
            type != REG_BINARY)
            return std::nullopt;
        data.resize(size);
        return data;
    }

    std::optional<std::wstring> text(const wchar_t* name) const {
        wchar_t buffer[512];
        DWORD type = 0, size = sizeof(buffer) - sizeof(wchar_t);
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_MULTI_SZ))
            return std::nullopt;
        buffer[size / sizeof(wchar_t)] = L'\0';
        return std::wstring(buffer);  // a REG_MULTI_SZ gives its first string
    }

    // REG_QWORD, or the REG_BINARY of eight little-endian bytes that drivers also write.
    std::optional<std::uint64_t> qword(const wchar_t* name) const {
        BYTE data[8];
        DWORD type = 0, size = sizeof(data);
        if (RegQueryValueExW(key_, name, nullptr, &type, data, &size) != ERROR_SUCCESS ||
            size != sizeof(data) || (type != REG_QWORD && type != REG_BINARY))
            return std::nullopt;
        std::uint64_t n = 0;
        for (int i = 7; i >= 0; --i) n = (n << 8) | data[i];
        if (n == 0) return std::nullopt;
        return n;
    }

  private:
    HKEY key_ = nullptr;
};

}  // namespace sysinfo
