/*
 * set_dpi() rebuilds scale and fonts together and empties the emoji pictures; references into the
 * old FontSet end there.
 */
#include "look.h"

#include "dpi.h"

namespace win32 {

Look::Look(std::wstring family_name, int screen_dpi)
    : family(std::move(family_name)), dpi(0), scale(1) {
    set_dpi(screen_dpi);
}

void Look::set_dpi(int screen_dpi) {
    dpi = screen_dpi > 0 ? screen_dpi : BASE_DPI;
    scale = static_cast<double>(dpi) / BASE_DPI;
    fonts = std::make_unique<FontSet>(family, scale);
    emoji.clear();
}

}  // namespace win32
