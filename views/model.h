// A view composed as data: what the window renders and what the text print shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// A titled panel. An empty content or status means absent.
struct Card {
    std::string title;
    std::string content;
    std::string status;
    friend bool operator==(const Card&, const Card&) = default;
};

enum class Side { Left, Right };

// What a button launches: a Settings page through the command interpreter
// ("ms-settings:about"), or a program of the system ("msinfo32.exe").
struct Launch {
    enum class Kind { SettingsPage, Program };
    Kind kind;
    std::string target;
    friend bool operator==(const Launch&, const Launch&) = default;
};

struct Button {
    std::string text;
    Side side;
    Launch launch;
    friend bool operator==(const Button&, const Button&) = default;
};

// A row of buttons below the cards: 20 px above and below, `margin_x` left and right.
struct ActionRow {
    int margin_x = 0;
    std::vector<Button> buttons;
    friend bool operator==(const ActionRow&, const ActionRow&) = default;
};

struct View {
    std::vector<Card> cards;
    std::optional<ActionRow> actions;
};

// A status is green when it holds one of the good keywords (case-sensitive substring), else red.
bool is_good_status(const std::string& status);

// Plain text of one card: title, status (when present), content (when present), one per line.
std::string card_text(const Card& card);
// Plain text of a whole view: its cards in order separated by blank lines. The action row is
// left out: a ticket needs the facts, not the labels of the buttons.
std::string view_text(const View& view);
// The size of view_text(view), and view_text(view) appended to `out` (no copy of it made).
std::size_t view_text_size(const View& view);
void append_view_text(std::string& out, const View& view);

}  // namespace views
