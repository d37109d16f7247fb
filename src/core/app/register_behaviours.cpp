/*
 * Ties text names to behaviour classes in the caller's registry, registering two core classes and
 * the level framing directly and passing the same registry on to the joystick, UI and play code
 * for their own entries.
 */
#include "src/core/app/register_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/rect_transform.h"
#include "src/core/app/game_core.h"
#include "src/core/editor_helpers/hot_key_inspector_helper.h"
#include "src/input/joystick.h"
#include "src/levels/level_framing.h"
#include "src/play/register_behaviours.h"
#include "src/ui/register_behaviours.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<Core::GameCore>("Core.GameCore");
    registry.Register<Core::EditorHelpers::HotKeyInspectorHelper>(
        "Core.EditorHelpers.HotKeyInspectorHelper");
    Core::Input::Joystick::Register(registry);
    // Field names are plain strings beside member pointers, so renaming a C++ member means
    // changing its pointer here while the registered name can stay as it is.
    registry.Register<Core::GameLevels::LevelCameraFraming>("Core.GameLevels.LevelCameraFraming")
        .Field("panels", &Core::GameLevels::LevelCameraFraming::panels)
        .Field("tipPanel", &Core::GameLevels::LevelCameraFraming::tipPanel)
        .Field("screenPanels", &Core::GameLevels::LevelCameraFraming::screenPanels)
        .Field("margin", &Core::GameLevels::LevelCameraFraming::margin)
        .Field("largestPiece", &Core::GameLevels::LevelCameraFraming::largestPiece);
    RegisterUiBehaviours(registry);
    RegisterPlayBehaviours(registry);
}
