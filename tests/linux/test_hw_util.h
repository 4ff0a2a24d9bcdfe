// Helpers for the hardware reader tests: fixture roots and scratch trees.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "sysinfo/linux/sysfs.h"
#include "sysinfo/wmi.h"

namespace hwtest {

inline sysinfo::lnx::Root fixture(std::string_view name) {
    return sysinfo::lnx::Root{std::filesystem::path(TOVARO_FIXTURES) / name};
}

// A scratch root under the temp directory, removed at the end of the test. It can start as a
// copy of a fixture tree (symlinks copied as symlinks).
class TempTree {
  public:
    explicit TempTree(std::string_view copy_of = {}) {
        auto base = std::filesystem::temp_directory_path() / "tovaro-hw-XXXXXX";
        std::string pattern = base.string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        if (!copy_of.empty()) {
            std::filesystem::copy(fixture(copy_of).dir, dir_,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::copy_symlinks);
        }
    }
    ~TempTree() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    sysinfo::lnx::Root root() const { return sysinfo::lnx::Root{dir_}; }
    std::filesystem::path path(std::string_view absolute) const { return root() / absolute; }

    void write(std::string_view absolute, std::string_view content) const {
        auto p = path(absolute);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
    }
    void remove(std::string_view absolute) const { std::filesystem::remove_all(path(absolute)); }
    void symlink(std::string_view absolute, const std::filesystem::path& target) const {
        auto p = path(absolute);
        std::filesystem::create_directories(p.parent_path());
        std::filesystem::remove(p);
        std::filesystem::create_symlink(target, p);
    }

  private:
    std::filesystem::path dir_;
};

inline std::string text_of(const sysinfo::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "<" + sysinfo::describe(v) + ">";
}

}  // namespace hwtest
