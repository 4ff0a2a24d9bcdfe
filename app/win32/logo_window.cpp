/*
 * Draws the sidebar logo from a picture file, or as text when there is no picture. Whether
 * picture_ is set decides the size, the painting and the accessible role alike.
 */
#include "logo_window.h"

#include "app/shell.h"
#include "painter.h"
#include "wide_text.h"

namespace win32 {

LogoWindow::LogoWindow(HWND sidebar, const Look& look, const std::wstring& picture,
                       std::string* error)
    : look_(look), path_(picture) {
    // Loaded before the window is created, because the window is visible from the start and its
    // painting and role depend on picture_.
    picture_ =
        load_picture(path_, look_.px(shell::LOGO_WIDTH), look_.px(shell::LOGO_HEIGHT), error);
    create({.class_name = CLASS_NAME,
            .text = wide(shell::TEXT_LOGO),
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
            .parent = sidebar});
}

shell::Size LogoWindow::size() const {
    if (picture_) return {look_.px(shell::LOGO_WIDTH), look_.px(shell::LOGO_HEIGHT)};
    return look_.fonts->measure(TextKind::TextLogo, wide(shell::TEXT_LOGO));
}

void LogoWindow::rescale() {
    // The text logo has no picture to scale: size() and paint() take its font from look_ at each
    // call.
    if (!picture_) return;
    std::string ignored;
    auto again =
        load_picture(path_, look_.px(shell::LOGO_WIDTH), look_.px(shell::LOGO_HEIGHT), &ignored);
    if (again) picture_ = std::move(again);  // else the old size is better than none
    invalidate();
}

void LogoWindow::paint(Painter& p, const shell::Rect&) {
    const shell::Rect box = client_box();
    p.fill(box, SIDEBAR_BG);
    if (picture_)
        p.picture(picture_.get(), box);
    else
        p.text(look_.fonts->font(TextKind::TextLogo), TOVARO_GREEN, 0, 0, wide(shell::TEXT_LOGO));
}

}  // namespace win32
