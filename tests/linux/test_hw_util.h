// Helpers for the hardware reader tests: fixture roots and scratch trees.
#pragma once

#include <gtest/gtest.h>

#include "scratch_tree.h"

namespace hwtest {

using lnxtest::fixture;
using TempTree = lnxtest::ScratchTree;
inline constexpr auto& text_of = lnxtest::value_text;

}  // namespace hwtest
