#include "html_page.h"

#include <cstdio>

#include "app/palette.h"
#include "views/present.h"
#include "views/view_table.h"

namespace report {

using namespace shell;  // the palette

namespace {

// "#83b81a".
std::string hex(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%06x", static_cast<unsigned>(colour.rgb & 0xffffff));
    return text;
}

std::string style() {
    std::string css;
    css += "body{margin:0;background:";
    css += hex(BG_DARK);
    css += ";color:";
    css += hex(TEXT_WHITE);
    css +=
        ";font-family:\"Tovaro Orvel\",\"Segoe UI\",system-ui,sans-serif;font-size:14px}"
        "main{padding:20px}"
        "h1{color:";
    css += hex(TOVARO_GREEN);
    css +=
        ";font-size:22px;margin:0 0 4px}"
        "h2{color:";
    css += hex(TOVARO_GREEN);
    css +=
        ";font-size:18px;margin:18px 0 8px}"
        ".card{background:";
    css += hex(CARD_BG);
    css +=
        ";border-radius:10px;padding:12px 16px;margin:0 0 10px}"
        ".card h3{color:";
    css += hex(TOVARO_GREEN);
    css +=
        ";font-size:15px;margin:0 0 6px}"
        ".card pre{margin:0;white-space:pre-wrap;font:inherit;overflow-wrap:anywhere}"
        ".good{color:";
    css += hex(TOVARO_GREEN);
    css += "}.bad{color:";
    css += hex(TOVARO_RED);
    css +=
        "}.status{font-weight:bold;margin:0 0 6px}"
        ".muted{color:#9a9a9a}"
        "table{border-collapse:collapse;width:100%}"
        "th{position:sticky;top:0;background:";
    css += hex(SIDEBAR_BG);
    css += ";color:";
    css += hex(TOVARO_GREEN);
    css +=
        ";text-align:left;padding:6px 8px;white-space:nowrap}"
        "td{padding:5px 8px;border-top:1px solid ";
    css += hex(BUTTON_FILL);
    css +=
        ";vertical-align:top;overflow-wrap:break-word}"
        "tr.machine:hover{background:";
    css += hex(CARD_BG);
    css +=
        "}tr.views td{border-top:none;padding:0 8px 6px}"
        "details summary{cursor:pointer;color:#9a9a9a}"
        "details[open] summary{color:";
    css += hex(TOVARO_GREEN);
    css += "}details .view{margin-left:12px}";
    return css;
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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
