/*
 * Supplies the Windows button labels from one static table, so the returned reference stays valid;
 * the emoji are UTF-8 byte escapes, independent of source encoding.
 */
#include "buttons.h"

namespace views {

const ButtonTexts& button_texts() {
    static constexpr ButtonTexts texts{
        "\xF0\x9F\x92\xBB Windows info",                // U+1F4BB
        "\xE2\x9A\x99\xEF\xB8\x8F System info",         // U+2699 U+FE0F
        "\xF0\x9F\x8E\xAE DirectX Diagnostic",          // U+1F3AE
        "\xF0\x9F\x93\xA6 Add/Remove driver software",  // U+1F4E6
        "\xF0\x9F\x94\x84 Windows driver update",       // U+1F504
    };
    return texts;
}

}  // namespace views
