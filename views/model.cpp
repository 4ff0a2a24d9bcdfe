#include "model.h"

namespace views {

bool is_good_status(const std::string& status) {
    // "[ HEALTHY ]" matches, while "[ WEAR ]", "[ N/A ]" and "ERROR" do not.
    for (const char* keyword : {"OK", "PASS", "HEALTHY", "Connected"})
        if (status.find(keyword) != std::string::npos) return true;
    return false;
}

namespace {

// card_text's parts, in order; an absent status or content is left out.
template <class Part>
void card_parts(const Card& card, Part&& part) {
    part(card.title);
    if (!card.status.empty()) {
        part("\n");
        part(card.status);
    }
    if (!card.content.empty()) {
        part("\n");
        part(card.content);
    }
}

template <class Part>
void view_parts(const View& view, Part&& part) {
    bool first = true;
    for (const auto& card : view.cards) {
        if (!first) part("\n\n");
        first = false;
        card_parts(card, part);
    }
}

}  // namespace

std::string card_text(const Card& card) {
    std::size_t size = 0;
    card_parts(card, [&](std::string_view part) { size += part.size(); });
    std::string text;
    text.reserve(size);
    card_parts(card, [&](std::string_view part) { text += part; });
    return text;
}

std::size_t view_text_size(const View& view) {
    std::size_t size = 0;
    view_parts(view, [&](std::string_view part) { size += part.size(); });
    return size;
}

void append_view_text(std::string& out, const View& view) {
    view_parts(view, [&](std::string_view part) { out += part; });
}

std::string view_text(const View& view) {
    std::string text;
    // Made at its size: a long driver list grown piece by piece would end in twice its room.
    text.reserve(view_text_size(view));
    append_view_text(text, view);
    return text;
}

}  // namespace views
