// Shared by the Linux reader tests: fixture roots, a scratch tree that is removed at the end of
// the test, and value accessors that make failures readable.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "sysinfo/linux/sysfs.h"
#include "sysinfo/wmi.h"

namespace lnxtest {

inline sysinfo::lnx::Root fixture(std::string_view name) {
    return sysinfo::lnx::Root{std::filesystem::path(TOVARO_FIXTURES) / name};
}

// A scratch root under the temp directory, removed at the end of the test. It can start as a
// copy of a fixture tree (symlinks copied as symlinks).
class ScratchTree {
  public:
    explicit ScratchTree(std::string_view copy_of = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovaro-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        if (!copy_of.empty())
            std::filesystem::copy(fixture(copy_of).dir, dir_,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::copy_symlinks);
    }
    ~ScratchTree() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    sysinfo::lnx::Root root() const { return sysinfo::lnx::Root{dir_}; }
    std::filesystem::path path(std::string_view absolute) const { return root() / absolute; }

    // Returns the tree so a test can chain several files.
    const ScratchTree& write(std::string_view absolute, std::string_view content) const {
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
inline std::string text_of(const sysinfo::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "<" + sysinfo::describe(v) + ">";
}

// The value's list of texts, or a one-line list with the description of anything else.
inline sysinfo::Texts texts_of(const sysinfo::Value& v) {
    if (auto* t = std::get_if<sysinfo::Texts>(&v)) return *t;
    return {"<" + sysinfo::describe(v) + ">"};
}

inline std::optional<std::uint64_t> number_of(const sysinfo::Value& v) {
    return sysinfo::as_unsigned(v);
}

}  // namespace lnxtest
