#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/gui/gui_style.h"
#include "engine/input/input.h"
#include "engine/render/color.h"

namespace console {

// Options of the console, set on its scene object (ConsoleGui::Options).
struct ConsoleGuiOptions {
    struct Colors {
        engine::Color error{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color warning{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color log{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color command{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color suggestionGreyed{1.0f, 1.0f, 1.0f, 1.0f};
    };

    engine::KeyCode ConsoleKey = engine::KeyCode::BackQuote;  // opens and closes the console
    float TweenTime = 0.4f;                                   // seconds of the open/close slide
    bool LogHandler = true;     // mirror the engine log into the console
    bool classicRegim = false;  // typed completion instead of grouped buttons
    // Output rows (and typed lines) kept; past it the oldest go first, an eighth of it at a
    // time, and the window's first row says how many were dropped. 0 counts as 1.
    int historyRows = 4000;
    // Styles and fonts; none gives plain default styles. Shared because the window changes the
    // skin's font sizes at run time.
    std::shared_ptr<engine::GuiSkin> skin;
    Colors colors;
};

// Drops the oldest entries of `history` once it holds more than `limit` (at least 1): down to
// seven eighths of it, so dropping costs constant time per entry on average. Returns how many
// went.
template <class T>
std::size_t DropOldest(std::vector<T>& history, int limit) {
    const std::size_t keep = limit > 1 ? static_cast<std::size_t>(limit) : 1;
    if (history.size() <= keep) {
        return 0;
    }
    const std::size_t dropped = history.size() - (keep - keep / 8);
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(dropped));
    return dropped;
}

}  // namespace console
