/*
 * Registers the game screen's three views with the registry under string names, and binds the
 * pointer members of each to field names. The views test these pointers for null before using
 * them, so a field left unset drops only its own part of the display.
 */
#include "src/play/register_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "src/play/ui_play_views.h"

void RegisterPlayBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<UI::UILevelPlayView>("UI.UILevelPlayView")
        .Field("levelText", &UI::UILevelPlayView::levelText)
        .Field("movesText", &UI::UILevelPlayView::movesText)
        .Field("progress", &UI::UILevelPlayView::progress)
        .Field("undoImage", &UI::UILevelPlayView::undoImage);
    registry.Register<UI::UIHintButtonView>("UI.UIHintButtonView")
        .Field("label", &UI::UIHintButtonView::label)
        .Field("image", &UI::UIHintButtonView::image);
    registry.Register<UI::UIPlayGuideView>("UI.UIPlayGuideView")
        .Field("tipPanel", &UI::UIPlayGuideView::tipPanel)
        .Field("tipText", &UI::UIPlayGuideView::tipText)
        .Field("hand", &UI::UIPlayGuideView::hand);
}
