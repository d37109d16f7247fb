#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"

// Scene and prefab files. One format for both:
//
//   { "objects": [
//       { "id": 1, "name": "Main Camera", "tag": "MainCamera", "active": true,
//         "position": [0, 10, -10], "rotation": [45, 0, 0], "scale": [1, 1, 1],
//         "behaviours": [ { "type": "Camera", "id": 2, "enabled": true, "fieldOfView": 50 } ],
//         "children": [ ... objects ... ] } ] }
//
// Every key but "name" may be left out. "rotation" is Euler degrees [x, y, z] (applied about Z,
// then X, then Y) or a quaternion [x, y, z, w]. A behaviour's other keys are its registered
// fields. "id"s are local to the file and shared by objects and behaviours; a reference field
// holds {"ref": id} (an object, or a behaviour; a behaviour-typed field given an object takes its
// first behaviour of that type), {"asset": "prefabs/x.json"} (the root of a prefab file) or
// {"asset": "prefabs/x.json", "ref": id}, or null.
//
// Loading is all or nothing: on an unknown key, type, field or id the error names the file and
// the object, and nothing of the file stays in the scene.
namespace engine {

struct SceneLoader {
    // Loads the asset into `scene` and wakes what it made (Awake, in file order).
    static bool Load(Scene& scene, const std::string& assetPath,
                     BehaviourRegistry& registry = BehaviourRegistry::instance());
    // The same from data already read; `fileName` names it in messages. `roots` receives the
    // root objects made.
    static bool LoadData(Scene& scene, const nlohmann::json& data, std::string_view fileName,
                         BehaviourRegistry& registry = BehaviourRegistry::instance(),
                         std::vector<SceneObject*>* roots = nullptr);
};

// Templates from prefab files, loaded once each into a dormant scene of their own, so they are
// never updated and never found by searches of the game's scene.
// How many prefab files deep references may lead from the file being loaded.
inline constexpr int kMaxPrefabNesting = 32;

struct Prefabs {
    // The first root object of the prefab file; null (with an error in the log) when it does
    // not load.
    static const SceneObject* Load(const std::string& assetPath);
    // The object with local `id` of that prefab file, or null.
    static const SceneObject* Find(const std::string& assetPath, int id);
    static Scene& templates();
    // Forgets every template (tests; a change of assets folder).
    static void Clear();
};

}  // namespace engine
