/*
 * Polls three digit keys and raises the matching transition flags on the application state entity.
 * It stays quiet while a named GUI control has the focus, and it looks up the state only once a
 * key has gone down.
 */
#include "src/input/editor_input_system.h"

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "generated/contexts.h"

namespace Core::DeveloperMode {

EditorInputSystem::EditorInputSystem(Contexts& contexts) : _contexts(contexts) {}

void EditorInputSystem::Execute() {
    using engine::Input;
    using engine::KeyCode;
    // Digits typed into a text field (the console's line) are text, not shortcuts.
    if (!engine::Gui::GetNameOfFocusedControl().empty()) {
        return;
    }
    const bool game = Input::GetKeyDown(KeyCode::Alpha1);
    const bool victory = Input::GetKeyDown(KeyCode::Alpha2);
    const bool defeat = Input::GetKeyDown(KeyCode::Alpha3);
    if (!game && !victory && !defeat) {
        return;
    }
    StateEntity* appState = _contexts.state.appStateEntity();
    // The key press is lost in this case, since GetKeyDown reports it in its own frame only.
    if (appState == nullptr) {
        return;
    }
    if (game) {
        appState->transitionGame(true);
    }
    if (victory) {
        appState->transitionVictory(true);
    }
    if (defeat) {
        appState->transitionDefeat(true);
    }
}

}  // namespace Core::DeveloperMode
