/*
 * Installs a callback that looks up the open screen when the report section is evaluated, not at
 * registration; no screen gives JSON null.
 */
#include "src/ui/open_screen_report.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/report.h"
#include "src/ui/ui_screen.h"

namespace Core::UI {

void RegisterOpenScreenReport() {
    engine::Report::SetSection("openScreen", []() -> nlohmann::json {
        if (UIScreen::currentOpenScreen == nullptr) {
            return nullptr;
        }
        return std::string(UIScreen::currentOpenScreen->className());
    });
}

}  // namespace Core::UI
