// The scene and prefab loader on any file: loading is all or nothing, never a crash, and a
// loaded scene can be run for a frame and cleared.
#include "app/behaviour_setup.h"
#include "engine/assets/resources.h"
#include "engine/runtime/player_loop.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Resources::SetRoot(fuzz::ScratchFolder() / "assets");
        app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
        return true;
    }();
    (void)ready;
    const std::string_view text = fuzz::Text(data, size);
    // The same text as a scene and as the prefab it may refer to.
    fuzz::WriteFile(fuzz::ScratchFolder() / "assets/scenes/fuzz.json", text);
    fuzz::WriteFile(fuzz::ScratchFolder() / "assets/prefabs/fuzz.json", text);
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        if (engine::SceneLoader::Load(scene, "scenes/fuzz.json")) {
            engine::PlayerLoop::RunFrame(scene);
        }
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
    }
    engine::Prefabs::Clear();
    return 0;
}
