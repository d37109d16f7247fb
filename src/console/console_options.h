#pragma once

#include <memory>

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
    // Styles and fonts; none gives plain default styles. Shared because the window changes the
    // skin's font sizes at run time.
    std::shared_ptr<engine::GuiSkin> skin;
    Colors colors;
};

}  // namespace console
