#include "texts.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace sysinfo {

namespace {

// The count, ahead of the items.
using Count = std::uint32_t;
constexpr std::size_t COUNT_BYTES = sizeof(Count);

}  // namespace

void Texts::const_iterator::read(const char* at) {
    at_ = at;
    if (at == end_) {
        item_ = {};
        return;
    }
    std::size_t length = 0;
    unsigned char byte = 0;
    int shift = 0;
    do {
        byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        shift += 7;
    } while (byte & 0x80);
    item_ = {at, length};
}

Texts::Texts(std::initializer_list<std::string_view> items) {
    for (std::string_view item : items) push_back(item);
}

Texts::Texts(const std::vector<std::string>& items) {
    for (const std::string& item : items) push_back(item);
}

std::size_t Texts::size() const {
    if (bytes_.empty()) return 0;
    Count count = 0;
    std::memcpy(&count, bytes_.data(), COUNT_BYTES);
    return count;
}

void Texts::set_size(std::size_t count) {
    const auto stored = static_cast<Count>(count);
    std::memcpy(bytes_.data(), &stored, COUNT_BYTES);
}

Texts::const_iterator Texts::begin() const {
    const char* end = bytes_.data() + bytes_.size();
    return {bytes_.empty() ? end : bytes_.data() + COUNT_BYTES, end};
}

Texts::const_iterator Texts::end() const {
    const char* end = bytes_.data() + bytes_.size();
    return {end, end};
}

void Texts::push_back(std::string_view item) {
    // An item of this list itself would move as the buffer grows.
    if (!item.empty() && item.data() >= bytes_.data() &&
        item.data() < bytes_.data() + bytes_.size()) {
        push_back(std::string(item));
        return;
    }
    const std::size_t count = size();
    if (count == std::numeric_limits<Count>::max())
        throw std::length_error("a list of texts holds at most 4294967295 items");
    if (bytes_.empty()) bytes_.assign(COUNT_BYTES, '\0');
    for (std::size_t length = item.size();; length >>= 7) {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        if (length < 0x80) {
            bytes_ += static_cast<char>(low);
            break;
        }
        bytes_ += static_cast<char>(low | 0x80);
    }
    bytes_ += item;
    set_size(count + 1);
}

void Texts::append(const Texts& other) {
    if (other.empty()) return;
    if (empty()) {
        bytes_ = other.bytes_;
        return;
    }
    const std::size_t count = size() + other.size();
    if (count > std::numeric_limits<Count>::max())
        throw std::length_error("a list of texts holds at most 4294967295 items");
    bytes_.append(other.bytes_, COUNT_BYTES);
    set_size(count);
}

}  // namespace sysinfo
