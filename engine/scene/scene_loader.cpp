/*
 * Builds scene objects and behaviours from JSON, and caches prefab files whose objects live as
 * templates in one dormant scene. A load runs in two passes: the object tree is made first while
 * the scene is in building mode, then the queued references are resolved against the ids gathered
 * on the way. Behaviours are handed over for waking only after both passes succeed; a failure is
 * logged and the file's objects are discarded. A reference that names another asset goes back into
 * the prefab cache, so loads nest and may form cycles. The cache entry is made before its file is
 * read, which is what ends such a cycle.
 */
#include "engine/scene/scene_loader.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/scene/layer.h"

namespace engine {
namespace {

// What one file produced. A failed load leaves roots and ids empty, so callers can tell failure
// from a lookup that finds nothing there, without reading ok.
struct LoadedFile {
    bool ok = false;
    std::vector<SceneObject*> roots;
    // One id space for objects and behaviours: an object's entry has a null behaviour, a
    // behaviour's entry holds its object as well.
    std::unordered_map<int, ReferenceTarget> ids;
};

// The entries in files hold raw pointers into scene, so the two must be emptied together.
struct PrefabState {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(true);
    std::map<std::string, std::unique_ptr<LoadedFile>, std::less<>> files;
    // Files whose loading began during the outermost prefab load in progress, in that order.
    std::vector<std::string> loading;
    // Number of prefab loads now on the call stack; back at 0, the outermost load is over and
    // loading can be emptied.
    int depth = 0;

    // Templates go before the rest of the engine, like any scene's objects.
    void TearDown() {
        // The entries go first because they point at the objects that the next line destroys.
        files.clear();
        scene->Clear();
    }
};

// Declared ahead because the two call each other: Resolve loads prefabs through it, and it runs a
// FileLoader.
LoadedFile* LoadPrefabFile(const std::string& assetPath);

PrefabState& Prefab() {
    return EngineState::Slot<PrefabState>();
}

// Reads one file into one scene and is used for a single Run. It is also the resolver handed to
// field readers, so a reference inside a field comes back to Resolve with this file's ids at hand.
class FileLoader final : public ReferenceResolver {
public:
    FileLoader(Scene& scene, std::string_view fileName, BehaviourRegistry& registry,
               LoadedFile& result)
        : scene_(scene), file_(fileName), registry_(registry), result_(result) {
        context_.resolver = this;
    }

    // Brackets the build so that behaviours stay asleep until their fields and references are set.
    // Both exits call EndBuild, since building is a nesting count and a missed call would leave
    // the scene in building mode.
    bool Run(const nlohmann::json& data) {
        scene_.BeginBuild();
        const bool ok = Build(data);
        if (!ok) {
            scene_.DiscardBuilt(made_);
            // The empty list only lowers the building count; the objects are already gone and
            // there is nothing to wake.
            scene_.EndBuild({});
            // The ids and roots point at discarded objects, and for a prefab this result stays in
            // the cache, so they must not survive.
            result_.ids.clear();
            result_.roots.clear();
            return false;
        }
        scene_.EndBuild(made_);
        return true;
    }

    // Three forms are accepted: "ref" alone is an id in this file, "asset" alone is the first root
    // object of a prefab, and both together are an id inside that prefab. On failure error is
    // filled and target is left as it was.
    bool Resolve(const nlohmann::json& value, ReferenceTarget& target,
                 std::string& error) override {
        const auto ref = value.find("ref");
        const auto asset = value.find("asset");
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() != "ref" && it.key() != "asset") {
                error = "a reference has only \"ref\" and \"asset\", not \"" + it.key() + "\"";
                return false;
            }
        }
        int refId = 0;
        // ReadValue returns an error text, so empty means success.
        if (ref != value.end() && !detail::ReadValue(refId, *ref).empty()) {
            error = "\"ref\" must be an integer id, got " + ref->dump();
            return false;
        }
        if (asset != value.end()) {
            if (!asset->is_string()) {
                error = "\"asset\" must be an asset path, got " + asset->dump();
                return false;
            }
            const std::string path = asset->get<std::string>();
            if (ref != value.end()) {
                // The id's own target: an object, or exactly the behaviour the id names.
                const LoadedFile* file = LoadPrefabFile(path);
                // A prefab that failed to load has no ids, so it ends in the same error as an
                // unknown id.
                auto it = file->ids.find(refId);
                if (it == file->ids.end()) {
                    error =
                        "prefab \"" + path + "\" has no id " + ref->dump() + " (or does not load)";
                    return false;
                }
                target = it->second;
                return true;
            }
            const SceneObject* found = Prefabs::Load(path);
            if (found == nullptr) {
                error = "prefab \"" + path + "\" does not load";
                return false;
            }
            // Templates are handed out as const, while a target holds a plain pointer.
            target.object = const_cast<SceneObject*>(found);
            return true;
        }
        if (ref == value.end()) {
            error = "a reference needs \"ref\" or \"asset\"";
            return false;
        }
        auto it = result_.ids.find(refId);
        if (it == result_.ids.end()) {
            error = "no object or behaviour has id " + ref->dump() + " in this file";
            return false;
        }
        target = it->second;
        return true;
    }

private:
    // Returns false so that callers can log and give up in one return statement.
    bool Fail(const std::string& where, const std::string& what) {
        Log::Error(file_ + ": " + where + ": " + what);
        return false;
    }

    bool Build(const nlohmann::json& data) {
        if (!data.is_object()) {
            return Fail("top level", "expected an object with \"objects\"");
        }
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key() != "objects") {
                return Fail("top level", "unknown key \"" + it.key() + "\"");
            }
        }
        const auto objects = data.find("objects");
        if (objects == data.end() || !objects->is_array()) {
            return Fail("top level", "expected \"objects\": [ ... ]");
        }
        // Only top-level objects become roots; children are reached through their parents.
        for (const auto& object : *objects) {
            SceneObject* made = nullptr;
            if (!ReadObject(object, nullptr, "", made)) {
                return false;
            }
            result_.roots.push_back(made);
        }
        // Runs after the whole tree is read, so a reference may name an id that appears later in
        // the file. In a cycle of prefabs this also means the outer file's ids and roots are
        // complete when an inner file looks them up.
        for (Deferred& d : deferred_) {
            std::string error = d.resolve();
            if (!error.empty()) {
                return Fail(d.where, error);
            }
        }
        return true;
    }

    static bool ReadVec3(const nlohmann::json& v, glm::vec3& out) {
        return detail::ReadValue(out, v).empty();
    }

    // Makes one object and then its subtree, depth first. The names are joined into a path for
    // messages, so "Wheel" under "Car" is reported as object "Car/Wheel".
    bool ReadObject(const nlohmann::json& data, Transform* parent, const std::string& parentPath,
                    SceneObject*& made) {
        const std::string at =
            parentPath.empty() ? "an object" : "a child of \"" + parentPath + "\"";
        if (!data.is_object()) {
            return Fail(at, "expected an object, got " + detail::Describe(data));
        }
        const auto nameIt = data.find("name");
        if (nameIt == data.end() || !nameIt->is_string()) {
            return Fail(at, "needs a \"name\" string");
        }
        const std::string name = nameIt->get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = "object \"" + path + "\"";

        SceneObject& object = scene_.CreateObject(name, parent);
        // Recorded before any other key is read, so an error further down still gets this object
        // discarded.
        made_.push_back(&object);
        made = &object;
        for (auto it = data.begin(); it != data.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            if (key == "name" || key == "behaviours" || key == "children") {
                continue;
            } else if (key == "id") {
                if (!AddId(v, ReferenceTarget{&object, nullptr}, where)) {
                    return false;
                }
            } else if (key == "active") {
                if (!v.is_boolean()) {
                    return Fail(where, "\"active\" must be true or false");
                }
                object.SetActive(v.get<bool>());
            } else if (key == "tag") {
                if (!v.is_string()) {
                    return Fail(where, "\"tag\" must be a string");
                }
                object.tag(v.get<std::string>());
            } else if (key == "layer") {
                // A layer number 0..31 or a layer's name.
                int layer = -1;
                // The range is tested on the wide integer before narrowing, so a huge number can't
                // wrap into a valid layer. Anything that is neither an integer in range nor a
                // string, such as 2.5 or 32, keeps -1 and is refused below.
                if (v.is_number_integer() && v.get<long long>() >= 0 &&
                    v.get<long long>() < Layers::kCount) {
                    layer = static_cast<int>(v.get<long long>());
                } else if (v.is_string()) {
                    layer = Layers::NameToLayer(v.get<std::string>());
                }
                if (layer < 0) {
                    return Fail(where,
                                "\"layer\" must be a layer number 0 to 31 or a layer's "
                                "name, such as \"Default\" or \"Ignore Raycast\"");
                }
                object.layer(layer);
            } else if (key == "position") {
                glm::vec3 p;
                if (!ReadVec3(v, p)) {
                    return Fail(where, "\"position\" must be [x, y, z]");
                }
                object.transform().localPosition(p);
            } else if (key == "scale") {
                glm::vec3 s;
                if (!ReadVec3(v, s)) {
                    return Fail(where, "\"scale\" must be [x, y, z]");
                }
                object.transform().localScale(s);
            } else if (key == "rotation") {
                float r[4] = {0, 0, 0, 1};
                // Takes three or four numbers; the element count then decides how they are read.
                if (!detail::ReadNumbers(v, r, 3, 4, "").empty()) {
                    return Fail(where,
                                "\"rotation\" must be Euler degrees [x, y, z] or a "
                                "quaternion [x, y, z, w]");
                }
                if (v.size() == 3) {
                    object.transform().localEulerAngles({r[0], r[1], r[2]});
                } else {
                    // glm's constructor takes w first while the file stores it last: [0, 0, 0, 1]
                    // becomes quat(1, 0, 0, 0), the identity.
                    object.transform().localRotation(glm::quat(r[3], r[0], r[1], r[2]));
                }
            } else {
                return Fail(where, "unknown key \"" + key + "\"");
            }
        }

        // Behaviours and children wait until the object's own keys are applied, whatever order the
        // file lists them in.
        if (const auto behaviours = data.find("behaviours"); behaviours != data.end()) {
            if (!behaviours->is_array()) {
                return Fail(where, "\"behaviours\" must be an array");
            }
            for (const auto& b : *behaviours) {
                if (!ReadBehaviour(b, object, where)) {
                    return false;
                }
            }
        }
        if (const auto children = data.find("children"); children != data.end()) {
            if (!children->is_array()) {
                return Fail(where, "\"children\" must be an array");
            }
            for (const auto& child : *children) {
                SceneObject* madeChild = nullptr;
                if (!ReadObject(child, &object.transform(), path, madeChild)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Objects and behaviours draw on the same ids, so an object and a behaviour in one file can't
    // both use 5.
    bool AddId(const nlohmann::json& value, const ReferenceTarget& target,
               const std::string& where) {
        // Read with a range check: a larger number cut down to an int would meet another id.
        int id = 0;
        if (!detail::ReadValue(id, value).empty()) {
            return Fail(where, "\"id\" must be an integer from -2147483648 to 2147483647, got " +
                                   detail::Describe(value));
        }
        if (!result_.ids.emplace(id, target).second) {
            return Fail(where, "id " + std::to_string(id) + " is used twice in this file");
        }
        return true;
    }

    // Creates the behaviour by its registered type name, then passes each remaining key to the
    // field of that name. A misspelt key is an error rather than being skipped.
    bool ReadBehaviour(const nlohmann::json& data, SceneObject& object, const std::string& where) {
        if (!data.is_object()) {
            return Fail(where, "a behaviour must be an object, got " + detail::Describe(data));
        }
        const auto typeIt = data.find("type");
        if (typeIt == data.end() || !typeIt->is_string()) {
            return Fail(where, "a behaviour needs a \"type\" string");
        }
        const std::string typeName = typeIt->get<std::string>();
        const BehaviourTypeInfo* type = registry_.Find(typeName);
        if (type == nullptr || !type->create) {
            return Fail(where, "unknown behaviour type \"" + typeName + "\"");
        }
        std::unique_ptr<Behaviour> made;
        // A throwing constructor becomes an ordinary load failure, so Run still discards the
        // objects and closes the build.
        try {
            made = type->create();
        } catch (const std::exception& e) {
            return Fail(where, "making " + typeName + " failed: " + e.what());
        }
        if (!made) {
            return Fail(where, "making " + typeName + " failed");
        }
        // The object takes ownership before the fields are read, so a bad field needs no cleanup
        // here: the behaviour goes when its object is discarded.
        Behaviour& behaviour = object.AddBehaviour(std::move(made), type);
        const std::string at = where + ", behaviour " + typeName;
        for (auto it = data.begin(); it != data.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            if (key == "type") {
                continue;
            }
            if (key == "id") {
                if (!AddId(v, ReferenceTarget{&object, &behaviour}, at)) {
                    return false;
                }
                continue;
            }
            if (key == "enabled") {
                if (!v.is_boolean()) {
                    return Fail(at, "\"enabled\" must be true or false");
                }
                behaviour.enabled(v.get<bool>());
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (field == nullptr) {
                return Fail(at, "unknown field \"" + key + "\"");
            }
            // Marks where this field's queued references begin. If a list field queues three,
            // those three entries from before onward are tagged with this field's name.
            const std::size_t before = context_.deferred.size();
            std::string error;
            try {
                error = field->read(behaviour, v, context_);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) {
                return Fail(at, "field \"" + key + "\": " + error);
            }
            for (std::size_t i = before; i < context_.deferred.size(); ++i) {
                deferred_.push_back(
                    {at + ", field \"" + key + "\"", std::move(context_.deferred[i])});
            }
            // Drops the entries just moved out, so the next field doesn't pick them up again.
            context_.deferred.resize(before);
        }
        return true;
    }

    // A reference waiting for the second pass. The location is stored because the key and
    // behaviour being read are long past when resolve reports an error.
    struct Deferred {
        std::string where;
        std::function<std::string()> resolve;
    };

    Scene& scene_;
    std::string file_;
    BehaviourRegistry& registry_;
    LoadedFile& result_;
    FieldReadContext context_;
    std::vector<Deferred> deferred_;
    // Each object made, parents before their children; this is the list to wake on success or
    // discard on failure.
    std::vector<SceneObject*> made_;
};

}  // namespace

// The ids last only for this call, as the references are resolved by then. On failure the caller's
// roots are left unchanged.
bool SceneLoader::LoadData(Scene& scene, const nlohmann::json& data, std::string_view fileName,
                           BehaviourRegistry& registry, std::vector<SceneObject*>* roots) {
    LoadedFile result;
    FileLoader loader(scene, fileName, registry, result);
    if (!loader.Run(data)) {
        return false;
    }
    if (roots != nullptr) {
        *roots = result.roots;
    }
    return true;
}

bool SceneLoader::Load(Scene& scene, const std::string& assetPath, BehaviourRegistry& registry) {
    std::optional<nlohmann::json> data = Resources::LoadJson(assetPath);
    if (!data) {
        return false;
    }
    return LoadData(scene, *data, assetPath, registry);
}

namespace {

// Appends the object and then its descendants, parents first.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.transform().childCount(); ++i) {
        CollectTree(object.transform().GetChild(i)->sceneObject(), out);
    }
}

// Prefabs that refer to each other: the files loaded while the file at `loading[first]` was
// loading may point at its objects, which went with its failure. They are taken away too and
// load afresh when next asked for.
void ForgetLoadedDuring(PrefabState& state, std::size_t first) {
    std::vector<SceneObject*> objects;
    // Starts after the failed file itself, whose empty entry stays cached. With loading holding A,
    // B, C and first at 1, only C is forgotten. Loads nest, so the files after first have finished
    // and no running load loses its entry.
    for (std::size_t i = first + 1; i < state.loading.size(); ++i) {
        auto it = state.files.find(state.loading[i]);
        if (it == state.files.end()) {
            continue;
        }
        for (SceneObject* root : it->second->roots) {
            CollectTree(*root, objects);
        }
        // Erased only after its objects are collected, because the list of roots lives in the
        // entry.
        state.files.erase(it);
    }
    state.loading.resize(first + 1);
    if (!objects.empty()) {
        state.scene->DiscardBuilt(objects);
    }
}

// Returns a non-null entry even on failure, with empty roots and ids. The entry may also belong to
// a file still being loaded further up the stack.
LoadedFile* LoadPrefabFile(const std::string& assetPath) {
    PrefabState& state = Prefab();
    // Failed files are found here too, so a broken prefab is not read and logged again on each
    // request while its entry remains.
    if (auto it = state.files.find(assetPath); it != state.files.end()) {
        return it->second.get();
    }
    if (state.depth >= kMaxPrefabNesting) {
        // Each file a reference leads to is loaded inside the one naming it: past this depth
        // the chain is refused rather than run the stack out.
        Log::Error(state.loading.front() + ": prefab references nest more than " +
                   std::to_string(kMaxPrefabNesting) + " files deep (reached \"" + assetPath +
                   "\"); the chain is not loaded");
        // A shared empty result that is not stored under the path, so the same prefab can still
        // load later when reached by a shorter chain.
        static LoadedFile tooDeep;
        return &tooDeep;
    }
    // Entered before loading, so a prefab that refers to itself finds its own entry.
    auto& entry = state.files[assetPath];
    entry = std::make_unique<LoadedFile>();
    LoadedFile* file = entry.get();
    std::optional<nlohmann::json> data = Resources::LoadJson(assetPath);
    if (!data) {
        return file;
    }
    // The position this file takes in loading; entries after it were started by its own
    // references.
    const std::size_t first = state.loading.size();
    state.loading.push_back(assetPath);
    ++state.depth;
    FileLoader loader(*state.scene, assetPath, BehaviourRegistry::instance(), *file);
    file->ok = loader.Run(*data);
    if (file->ok && file->roots.empty()) {
        Log::Error(assetPath + ": a prefab needs at least one object");
        file->ok = false;
    }
    if (!file->ok) {
        ForgetLoadedDuring(state, first);
    }
    // Cleared only by the outermost load, because an outer file that fails later still needs the
    // names of those loaded within it.
    if (--state.depth == 0) {
        state.loading.clear();
    }
    return file;
}

}  // namespace

// A file may have several roots; only the first serves as the prefab. Null means the file did not
// load.
const SceneObject* Prefabs::Load(const std::string& assetPath) {
    LoadedFile* file = LoadPrefabFile(assetPath);
    return file->roots.empty() ? nullptr : file->roots.front();
}

// For a behaviour's id this gives the object that carries it. Null covers both an unknown id and a
// prefab that did not load.
const SceneObject* Prefabs::Find(const std::string& assetPath, int id) {
    LoadedFile* file = LoadPrefabFile(assetPath);
    auto it = file->ids.find(id);
    return it == file->ids.end() ? nullptr : it->second.object;
}

Scene& Prefabs::templates() {
    return *Prefab().scene;
}

// Pointers obtained earlier from Load or Find are dangling after this; the next request reads the
// file again.
void Prefabs::Clear() {
    PrefabState& state = Prefab();
    state.files.clear();
    state.scene->Clear();
}

}  // namespace engine
