// A list of texts, the value of a CIM string[] (IPAddress, DNSServerSearchOrder).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace sysinfo {

// The items live in one buffer: the count, then each item as its length (seven bits a byte,
// low bits first) and its bytes. An empty item costs one byte rather than a text object of its
// own, an empty list costs nothing, and the list is no larger than one text, so a value is no
// larger for being able to hold one. Items may hold any byte, NUL included.
class Texts {
  public:
    // Walks the items in order, each as a view into the list (valid until the list changes).
    class const_iterator {
      public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = const std::string_view*;

        const_iterator() = default;
        std::string_view operator*() const { return item_; }
        pointer operator->() const { return &item_; }
        const_iterator& operator++() {
            read(item_.data() + item_.size());
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.at_ == b.at_;
        }

      private:
        friend class Texts;
        const_iterator(const char* at, const char* end) : end_(end) { read(at); }
        // Takes the item whose length starts at `at`, or none at the end.
        void read(const char* at);

        const char* at_ = nullptr;
        const char* end_ = nullptr;
        std::string_view item_;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    Texts() = default;
    Texts(std::initializer_list<std::string_view> items);
    explicit Texts(const std::vector<std::string>& items);

    std::size_t size() const;
    bool empty() const { return bytes_.empty(); }
    const_iterator begin() const;
    const_iterator end() const;
    // The first item; the list must not be empty.
    std::string_view front() const { return *begin(); }

    void push_back(std::string_view item);
    // The other list's items after these.
    void append(const Texts& other);
    void clear() { bytes_.clear(); }

    // The same items in the same order (the buffer of a list is one for its items).
    friend bool operator==(const Texts& a, const Texts& b) = default;

  private:
    void set_size(std::size_t count);

    std::string bytes_;  // empty for an empty list
};

}  // namespace sysinfo
