#include "engine/player_loop.h"

#include "engine/scene.h"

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
    scene.StartBehaviours();
    scene.UpdateBehaviours();
    g_guiRunner(scene);
    scene.DestroyPending();
}

}  // namespace engine
