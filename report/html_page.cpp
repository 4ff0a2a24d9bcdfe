/*
 * Builds HTML as strings, from the outside in: html_page_start gives the head with the style
 * sheet, view_html one section for a view, html_page_end the closing tags. machine_page joins the
 * three for one machine and has each chosen view composed as it goes; machine_views_html gives the
 * sections alone, with no page around them. Titles, statuses and contents pass through html_escape
 * where they are put in, while the markup and the style sheet go in as they are.
 */
#include "html_page.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "app/palette.h"
#include "views/present.h"
#include "views/view_table.h"

namespace report {

using namespace shell;  // the palette

namespace {

// "#83b81a".
std::string hex(Colour colour) {
    // Exactly enough for "#", six digits and the closing NUL. The mask keeps it so: a value with
    // bits above the lowest 24 would need more digits, and snprintf would cut off the last ones.
    char text[8];
    std::snprintf(text, sizeof(text), "#%06x", static_cast<unsigned>(colour.rgb & 0xffffff));
    return text;
}

// The page's style in the window's colours: each {role} stands for a colour of the palette.
std::string style() {
    static constexpr std::string_view CSS =
        "body{margin:0;background:{bg};color:{text};"
        "font-family:\"Tovaro Orvel\",\"Segoe UI\",system-ui,sans-serif;font-size:14px}"
        "main{padding:20px}"
        "h1{color:{green};font-size:22px;margin:0 0 4px}"
        "h2{color:{green};font-size:18px;margin:18px 0 8px}"
        ".card{background:{card};border-radius:10px;padding:12px 16px;margin:0 0 10px}"
        ".card h3{color:{green};font-size:15px;margin:0 0 6px}"
        ".card pre{margin:0;white-space:pre-wrap;font:inherit;overflow-wrap:anywhere}"
        ".good{color:{green}}.bad{color:{red}}"
        ".status{font-weight:bold;margin:0 0 6px}"
        ".muted{color:#9a9a9a}"
        "table{border-collapse:collapse;width:100%}"
        "th{position:sticky;top:0;background:{sidebar};color:{green};"
        "text-align:left;padding:6px 8px;white-space:nowrap}"
        "td{padding:5px 8px;border-top:1px solid {button};"
        "vertical-align:top;overflow-wrap:break-word}"
        "tr.machine:hover{background:{card}}"
        "tr.views td{border-top:none;padding:0 8px 6px}"
        "details summary{cursor:pointer;color:#9a9a9a}"
        "details[open] summary{color:{green}}details .view{margin-left:12px}";
    const std::pair<std::string_view, Colour> roles[] = {
        {"{bg}", BG_DARK},        {"{text}", TEXT_WHITE}, {"{green}", TOVARO_GREEN},
        {"{card}", CARD_BG},      {"{red}", TOVARO_RED},  {"{sidebar}", SIDEBAR_BG},
        {"{button}", BUTTON_FILL}};
    std::string css(CSS);
    // A role is matched with its own braces, so in "{background:{card}}" the outer pair of the
    // rule stays. The search goes on from the replaced spot, and as a colour holds no brace it
    // cannot match again. A role used in CSS but absent from this list would stay in the page as
    // text.
    for (const auto& [role, colour] : roles)
        for (std::size_t at = css.find(role); at != std::string::npos; at = css.find(role, at))
            css.replace(at, role.size(), hex(colour));
    return css;
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the source, so the "&" of a reference just written is not escaped again: "<"
    // gives "&lt;", not "&amp;lt;". The bytes of a multibyte UTF-8 character are all above 0x7F
    // and match no case, so they are copied intact.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string html_page_start(std::string_view title) {
    // The policy stands before the style element because one given in a meta element governs only
    // what follows it. The sheet is not escaped: references are not decoded inside a style
    // element, so the quotes round the font names would break.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           html_escape(title) + "</title>\n<style>" + style() +
           "</style>\n</head>\n<body>\n<main>\n";
}

std::string html_page_end() { return "</main>\n</body>\n</html>\n"; }

std::string view_html(std::string_view title, const views::View& view) {
    std::string out = "<section class=\"view\">\n<h2>" + html_escape(title) + "</h2>\n";
    for (const auto& card : view.cards) {
        out += "<div class=\"card\"><h3>" + html_escape(card.title) + "</h3>";
        // The class is one of two fixed words, so the status text itself lands only between the
        // tags.
        if (!card.status.empty())
            out += std::string("<p class=\"status ") +
                   (views::is_good_status(card.status) ? "good" : "bad") + "\">" +
                   html_escape(card.status) + "</p>";
        if (!card.content.empty()) out += "<pre>" + html_escape(card.content) + "</pre>";
        out += "</div>\n";
    }
    return out + "</section>\n";
}

std::string machine_views_html(const MachineViews& machine) {
    std::string out;
    // Titles are paired with views by position alone: machine[i] must be the view of
    // VIEW_TABLE[i], and there may be no more views than table entries.
    for (std::size_t i = 0; i < machine.size(); ++i)
        out += view_html(views::VIEW_TABLE[i].title, machine[i]);
    return out;
}

std::string machine_page(std::string_view title, const std::vector<const views::ViewEntry*>& chosen,
                         const views::MachineAccess& sources) {
    std::string page = html_page_start(title);
    page += "<h1>" + html_escape(title) + "</h1>\n";
    for (const views::ViewEntry* entry : chosen)
        page += view_html(entry->title, views::present(*entry, sources));
    return page + html_page_end();
}

}  // namespace report
