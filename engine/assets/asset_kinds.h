#pragma once

namespace engine {

// Registers the loaders of the engine's asset kinds: prefab (SceneObject, the root of a prefab
// file), audio clip, sprite, animator controller, material. Resources does it before its first
// typed load.
void RegisterEngineAssetKinds();

}  // namespace engine
