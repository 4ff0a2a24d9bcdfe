// Opening the operating system's own tools. No Qt in this header: the Windows side is
// plain Win32 and is tested under Wine.
#pragma once

#include <optional>
#include <string>

#include "views/model.h"

namespace shell {

// Starts the tool without waiting for it (a Settings page waits for the command interpreter
// only). Gives nullopt on success, else a readable reason why it could not be opened.
// The command lines are fixed by the program: nothing the user does can change them.
std::optional<std::string> launch(const views::Launch& what);

}  // namespace shell
