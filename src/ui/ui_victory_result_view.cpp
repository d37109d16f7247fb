/*
 * Turns each report of the level's play into a line of stars and a line of moves, skipping a text
 * that is not set. Start attaches the follower; OnDestroy and the destructor both detach it.
 */
#include "src/ui/ui_victory_result_view.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "src/playerdata/level_records.h"

namespace UI {

namespace {

// Earned stars in gold, the others hollow and grey, on the victory panel's white.
std::string StarsLine(int stars) {
    std::string line = "<color=#F2A900>";
    for (int i = 0; i < 3; ++i) {
        // With 2 stars the colour changes before the third; with 3 it never changes, and the last
        // tag closes the gold.
        if (i == stars) {
            line += "</color><color=#B4BAC6>";
        }
        line += i < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
    }
    return line + "</color>";
}

}  // namespace

UIVictoryResultView::~UIVictoryResultView() {
    level_.Detach(*this);
}

void UIVictoryResultView::Start() {
    level_.Attach(*this);
}

void UIVictoryResultView::OnDestroy() {
    level_.Detach(*this);
    BehAdvUi::OnDestroy();
}

void UIVictoryResultView::OnLevelPlay(GameEntity&, int, int movesMade, int fewestMoves, int, int) {
    if (starsText != nullptr) {
        starsText->text(StarsLine(Core::PlayerData::StarsFor(movesMade, fewestMoves)));
    }
    if (movesText != nullptr) {
        movesText->text(Core::Extension::MovesText(movesMade, fewestMoves));
    }
}

}  // namespace UI
