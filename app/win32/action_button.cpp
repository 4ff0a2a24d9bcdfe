#include "action_button.h"

#include "app/button_text.h"
#include "app/shell.h"
#include "painter.h"
#include "wide_text.h"

namespace win32 {

ActionButton::ActionButton(HWND content, const Look& look, const std::string& text, Command command)
    : Pressable(look, std::move(command)) {
    const shell::ButtonText parts = shell::split_button_text(text);
    icon_ = wide(parts.icon);
    label_ = wide(parts.label);
    create_child(CLASS_NAME, wide(text), content);
}

shell::ButtonInput ActionButton::measure(views::Side side) const {
    const FontSet& fonts = *look_.fonts;
    shell::ButtonInput in;
    in.side = side;
    in.text = fonts.measure(TextKind::Button, label_);
    if (!icon_.empty()) {
        const int side_px = fonts.glyph_height(TextKind::Button);
        in.icon = look_.emoji.picture(icon_, side_px) ? shell::Size{side_px, side_px}
                                                      : fonts.measure(TextKind::Button, icon_);
    }
    return in;
}

void ActionButton::paint(Painter& p, const shell::Rect&) {
    const shell::Rect box = client_box();
    const int radius = look_.px(shell::ACTION_BUTTON_RADIUS);
    p.fill(box, BG_DARK);
    p.fill_rounded(box, radius,
                   pressed()   ? shell::BUTTON_PRESSED
                   : hovered() ? shell::BUTTON_HOVER
                               : BUTTON_FILL);
    const FontSet& fonts = *look_.fonts;
    const Picture* picture = nullptr;
    if (parts_.icon) {
        picture = look_.emoji.picture(icon_, parts_.icon->height);
        if (picture) p.picture(picture, *parts_.icon);
    }
    if (focused())
        p.outline_rounded(box, radius, look_.px(shell::FOCUS_RING_WIDTH), shell::FOCUS_MARK);
    if (parts_.icon && !picture)
        p.text(fonts.font(TextKind::Button), TEXT_WHITE, parts_.icon->x, parts_.icon->y, icon_);
    p.text(fonts.font(TextKind::Button), TEXT_WHITE, parts_.text.x, parts_.text.y, label_);
}

}  // namespace win32
