#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

// How a GUI control looks. Plain data: a skin owns its styles and a window may keep pointers
// into the skin to change them (font size, colour) at run time.
struct GuiStyle {
    // The size used when a style leaves its font size at 0.
    static constexpr int kDefaultFontSize = 14;

    std::string name;
    int fontSize = 0;  // 0: kDefaultFontSize
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string background;  // image drawn behind the control; empty for none
    bool wordWrap = false;   // break lines that are wider than the area
    bool richText = true;    // "<color=...>" tags colour spans instead of being printed

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
};

// The styles of the built-in controls and any number of named custom styles.
struct GuiSkin {
    std::string name;
    GuiStyle label{"label", 0, {1.0f, 1.0f, 1.0f, 1.0f}, "", true, true};
    GuiStyle button{"button", 0, {1.0f, 1.0f, 1.0f, 1.0f}, "button", false, true};
    GuiStyle textField{"textfield", 0, {1.0f, 1.0f, 1.0f, 1.0f}, "textfield", false, false};
    std::vector<GuiStyle> customStyles;

    // The first custom style with that name, or null.
    GuiStyle* FindStyle(std::string_view styleName) {
        for (GuiStyle& style : customStyles) {
            if (style.name == styleName) {
                return &style;
            }
        }
        return nullptr;
    }
    const GuiStyle* FindStyle(std::string_view styleName) const {
        return const_cast<GuiSkin*>(this)->FindStyle(styleName);
    }
};

}  // namespace engine
