// The texts of the action-row buttons. The emoji and the layout are the same everywhere; the
// words say what opens, which differs: Windows' own tools, or on Linux the desktop's nearest
// ones. Each platform has its table in buttons_<platform>.cpp, picked by the build.
#pragma once

namespace views {

struct ButtonTexts {
    const char* hardware_left;   // 💻, opens the about-this-computer page
    const char* hardware_right;  // ⚙️, a system-information program
    const char* diagnostic;      // 🎮, a graphics-information tool
    const char* drivers_left;    // 📦, the installed software
    const char* drivers_right;   // 🔄, the software updates
};

// This platform's table.
const ButtonTexts& button_texts();

}  // namespace views
