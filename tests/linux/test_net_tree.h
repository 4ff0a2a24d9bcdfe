// Helpers for the network, battery, disk, driver and OS-fact reader tests: the fixture roots,
// scratch trees, and value accessors that make failures readable.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "sysinfo/linux/sysfs.h"
#include "sysinfo/wmi.h"

namespace nettest {

inline sysinfo::lnx::Root fixture(std::string_view name) {
    return sysinfo::lnx::Root{std::filesystem::path(TOVARO_FIXTURES) / name};
}

// A scratch root, removed at the end of the test; optionally a copy of a fixture tree.
class Tree {
  public:
    explicit Tree(std::string_view copy_of = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovaro-net-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        if (!copy_of.empty())
            std::filesystem::copy(fixture(copy_of).dir, dir_,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::copy_symlinks);
    }
    ~Tree() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    sysinfo::lnx::Root root() const { return sysinfo::lnx::Root{dir_}; }
    std::filesystem::path path(std::string_view absolute) const { return root() / absolute; }

    const Tree& write(std::string_view absolute, std::string_view content) const {
        auto p = path(absolute);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
        return *this;
    }
    void remove(std::string_view absolute) const { std::filesystem::remove_all(path(absolute)); }
    void mkdir(std::string_view absolute) const {
        std::filesystem::create_directories(path(absolute));
    }
    // `target` is written as given (relative targets resolve from the link's folder).
    void symlink(std::string_view absolute, const std::filesystem::path& target) const {
        auto p = path(absolute);
        std::filesystem::create_directories(p.parent_path());
        std::filesystem::remove(p);
        std::filesystem::create_symlink(target, p);
    }

  private:
    std::filesystem::path dir_;
};

// The value's text, or a marked description for anything else, so EXPECT_EQ stays readable.
inline std::string text(const sysinfo::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "<" + sysinfo::describe(v) + ">";
}

inline sysinfo::Texts texts(const sysinfo::Value& v) {
    if (auto* t = std::get_if<sysinfo::Texts>(&v)) return *t;
    return {"<" + sysinfo::describe(v) + ">"};
}

inline std::optional<std::uint64_t> number(const sysinfo::Value& v) {
    return sysinfo::as_unsigned(v);
}

}  // namespace nettest
