#include "engine/player_loop.h"

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui_pointer.h"

namespace engine {
namespace {

void OnePass(Scene& scene) {
    scene.GuiPass();
}

PlayerLoop::GuiRunner g_guiRunner = &OnePass;

}  // namespace

void PlayerLoop::SetGuiRunner(GuiRunner runner) {
    g_guiRunner = runner != nullptr ? runner : &OnePass;
}

void PlayerLoop::RunFrame(Scene& scene) {
    // The UI hears the frame's pointer before any game code of the frame runs.
    UiPointer::Route(scene);
    scene.StartBehaviours();
    scene.UpdateBehaviours();
    // After Update, so a sound started this frame counts this frame as played: a clip of
    // length L started at time t has stopped in the first frame whose time is at or past t + L.
    Audio::Step(Time::unscaledDeltaTime());
    g_guiRunner(scene);
    scene.DestroyPending();
}

}  // namespace engine
