#include "context_menu.h"

#include <algorithm>

#include <objidl.h>
#include <gdiplus.h>

#include "app/palette.h"
#include "app/shell.h"
#include "colours.h"

namespace win32 {

namespace {

constexpr UINT COPY = 1;
constexpr UINT COPY_ALL = 2;
// Tags our items among whatever else is owner-drawn.
constexpr ULONG_PTR ITEM_TAG = 0x70766F74;  // "tovp"

const wchar_t* label_of(UINT id) { return id == COPY ? L"Copy" : L"Copy all"; }

// Menu padding, in pixels at 96 DPI.
constexpr int ITEM_PADDING_X = 14;
constexpr int ITEM_PADDING_Y = 6;
constexpr int ITEM_MIN_WIDTH = 120;

const char* const MENU_BG = "#262626";
const char* const MENU_SELECTED = "#3a3a3a";

}  // namespace

MenuChoice ContextMenu::choose(HWND owner, POINT screen) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return MenuChoice::None;
    AppendMenuW(menu, MF_OWNERDRAW, COPY, reinterpret_cast<const wchar_t*>(ITEM_TAG));
    AppendMenuW(menu, MF_OWNERDRAW, COPY_ALL, reinterpret_cast<const wchar_t*>(ITEM_TAG));
    // The space around the items in the same dark colour.
    HBRUSH background = CreateSolidBrush(colour(MENU_BG));
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = background;
    SetMenuInfo(menu, &info);
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY;
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu, flags, screen.x, screen.y, owner, nullptr));
    DestroyMenu(menu);
    DeleteObject(background);
    if (chosen == COPY) return MenuChoice::Copy;
    if (chosen == COPY_ALL) return MenuChoice::CopyAll;
    return MenuChoice::None;
}

bool ContextMenu::measure(MEASUREITEMSTRUCT& item) const {
    if (item.CtlType != ODT_MENU || item.itemData != ITEM_TAG) return false;
    const layout::Size text = look_.fonts->measure(TextKind::Button, label_of(item.itemID));
    item.itemWidth = static_cast<UINT>(
        std::max(text.width + 2 * look_.px(ITEM_PADDING_X), look_.px(ITEM_MIN_WIDTH)));
    item.itemHeight = static_cast<UINT>(text.height + 2 * look_.px(ITEM_PADDING_Y));
    return true;
}

bool ContextMenu::draw(const DRAWITEMSTRUCT& item) const {
    if (item.CtlType != ODT_MENU || item.itemData != ITEM_TAG) return false;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HBRUSH fill = CreateSolidBrush(colour(MENU_BG));
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    if (selected) {
        // A rounded highlight like the menu entries' hover.
        Gdiplus::Graphics g(item.hDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        const float inset = static_cast<float>(look_.px(2));
        const float x = item.rcItem.left + inset, y = item.rcItem.top + inset / 2;
        const float w = item.rcItem.right - item.rcItem.left - 2 * inset;
        const float h = item.rcItem.bottom - item.rcItem.top - inset;
        const float d = static_cast<float>(2 * look_.px(shell::MENU_RADIUS));
        Gdiplus::GraphicsPath path;
        path.AddArc(x, y, d, d, 180, 90);
        path.AddArc(x + w - d, y, d, d, 270, 90);
        path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
        path.AddArc(x, y + h - d, d, d, 90, 90);
        path.CloseFigure();
        Gdiplus::SolidBrush brush(gdiplus_colour(MENU_SELECTED));
        g.FillPath(&brush, &path);
    }
    const int old_mode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF old_colour = SetTextColor(item.hDC, colour(TEXT_WHITE));
    HGDIOBJ old_font = SelectObject(item.hDC, look_.fonts->font(TextKind::Button));
    RECT text = item.rcItem;
    text.left += look_.px(ITEM_PADDING_X);
    DrawTextW(item.hDC, label_of(item.itemID), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(item.hDC, old_font);
    SetTextColor(item.hDC, old_colour);
    SetBkMode(item.hDC, old_mode);
    return true;
}

}  // namespace win32
