// Helpers for the network, battery, disk, driver and OS-fact reader tests: the fixture roots,
// scratch trees, and value accessors that make failures readable.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "scratch_tree.h"

namespace nettest {

using lnxtest::fixture;
using Tree = lnxtest::ScratchTree;
inline constexpr auto& text = lnxtest::value_text;

inline sysinfo::Texts texts(const sysinfo::Value& v) {
    if (auto* t = std::get_if<sysinfo::Texts>(&v)) return *t;
    return {"<" + sysinfo::describe(v) + ">"};
}

inline std::optional<std::uint64_t> number(const sysinfo::Value& v) {
    return sysinfo::as_unsigned(v);
}

}  // namespace nettest
