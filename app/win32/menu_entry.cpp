#include "menu_entry.h"

#include "app/shell.h"
#include "painter.h"

namespace win32 {

MenuEntry::MenuEntry(HWND sidebar, const Look& look, std::wstring icon, std::wstring title,
                     Command command)
    : Pressable(look, std::move(command)), icon_(std::move(icon)), title_(std::move(title)) {
    create_child(CLASS_NAME, title_, sidebar);
}

void MenuEntry::paint(Painter& p, const shell::Rect&) {
    const shell::Rect box = client_box();
    p.fill(box, SIDEBAR_BG);
    if (hovered() || pressed()) p.fill_rounded(box, look_.px(shell::MENU_RADIUS), BUTTON_FILL);

    const FontSet& fonts = *look_.fonts;
    const int side = fonts.glyph_height(TextKind::MenuIcon);
    const Picture* picture = look_.emoji.picture(icon_, side);
    const shell::Size icon_size =
        picture ? shell::Size{side, side} : fonts.measure(TextKind::MenuIcon, icon_);
    const auto parts =
        shell::menu_entry_layout({box.width, box.height}, icon_size,
                                 fonts.measure(TextKind::MenuTitle, title_), look_.scale);
    if (picture) p.picture(picture, parts.icon);
    if (focused())
        p.outline_rounded(box, look_.px(shell::MENU_RADIUS), look_.px(shell::FOCUS_RING_WIDTH),
                          shell::FOCUS_MARK);
    if (!picture)
        p.text(fonts.font(TextKind::MenuIcon), TEXT_WHITE, parts.icon.x, parts.icon.y, icon_);
    p.text(fonts.font(TextKind::MenuTitle), TEXT_WHITE, parts.title.x, parts.title.y, title_);
}

}  // namespace win32
