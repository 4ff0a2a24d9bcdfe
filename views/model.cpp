/*
 * Judges statuses by keyword and flattens views to plain text, with view_text joining what
 * card_text gives.
 */
#include "model.h"

namespace views {

bool is_good_status(const std::string& status) {
    // "[ HEALTHY ]" matches, while "[ WEAR ]", "[ N/A ]" and "ERROR" do not.
    for (const char* keyword : {"OK", "PASS", "HEALTHY", "Connected"})
        if (status.find(keyword) != std::string::npos) return true;
    return false;
}

std::string card_text(const Card& card) {
    std::string text = card.title;
    if (!card.status.empty()) text += "\n" + card.status;
    if (!card.content.empty()) text += "\n" + card.content;
    return text;
}

std::string view_text(const View& view) {
    std::string text;
    for (const auto& card : view.cards) {
        // Nothing precedes the first card, so the text never starts with blank lines.
        if (!text.empty()) text += "\n\n";
        text += card_text(card);
    }
    return text;
}

}  // namespace views
