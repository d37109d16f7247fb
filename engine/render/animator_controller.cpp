/*
 * Turns controller JSON into layers of states and samples their curves. Load looks in a cache
 * keyed by full path and, on a miss, reads the file and passes it to FromJson, which stops at the
 * first fault it reports and says where it lies. Keys are sorted by time as they are read, and
 * ScaleAt and ColorAt depend on that order to find the two keys around a time.
 */
#include "engine/render/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

// Reads through double so the range is checked before narrowing: the limit of 1e30 is below the
// largest float, about 3.4e38, so the cast cannot overflow to infinity. `out` keeps its value on
// failure.
bool ReadFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e30) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Reads keys [time, v...] with `minValues` to `maxValues` numbers after the time.
bool ReadKeys(const nlohmann::json& curve, std::size_t minValues, std::size_t maxValues,
              std::vector<std::vector<float>>& out, std::string& error) {
    if (!curve.is_array()) {
        error = "expected a list of keys";
        return false;
    }
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const nlohmann::json& key = curve[i];
        // The time takes one entry, so a colour key with 3 to 4 values has 4 to 5 entries in all.
        if (!key.is_array() || key.size() < minValues + 1 || key.size() > maxValues + 1) {
            error = "key " + std::to_string(i) + " needs a time and " + std::to_string(minValues) +
                    (minValues == maxValues ? "" : " to " + std::to_string(maxValues)) + " numbers";
            return false;
        }
        std::vector<float> values(key.size());
        for (std::size_t j = 0; j < key.size(); ++j) {
            if (!ReadFloat(key[j], values[j])) {
                error = "key " + std::to_string(i) + " holds something that is not a number";
                return false;
            }
        }
        out.push_back(std::move(values));
    }
    // Files may list keys in any order. The stable sort keeps keys of equal time in file order, so
    // two keys at one time make a jump: with values 1 and 2 both at 0.3, time 0.3 gives 1 and the
    // curve continues from 2 just after it.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a[0] < b[0]; });
    return true;
}

template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Value Key::*member,
             Lerp lerp) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return keys.front().*member;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return lerp(keys[i - 1].*member, keys[i].*member, t);
        }
    }
    return keys.back().*member;
}

}  // namespace

glm::vec3 AnimatorState::ScaleAt(float time) const {
    // Without keys the factor is 1, the neutral value for a scale that is multiplied.
    return Sample(scale, time, glm::vec3(1.0f), &ScaleKey::scale,
                  [](const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; });
}

Color AnimatorState::ColorAt(float time) const {
    return Sample(color, time, Color{1.0f, 1.0f, 1.0f, 1.0f}, &ColorKey::color,
                  [](const Color& a, const Color& b, float t) {
                      return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
                                   a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
                  });
}

// When names repeat, the first state wins and the later ones cannot be reached by name.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The controller is returned only once each layer and state has been read, so a reported fault
// gives null and never a partly filled result.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                       std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    if (!data.is_object() || !data.contains("layers") || !data["layers"].is_array()) {
        error = "expected an object with a list \"layers\"";
        return nullptr;
    }
    const nlohmann::json& layers = data["layers"];
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const nlohmann::json& layerData = layers[l];
        const std::string where = "layer " + std::to_string(l);
        if (!layerData.is_object()) {
            error = where + ": expected an object";
            return nullptr;
        }
        AnimatorLayer layer;
        layer.name = layerData.value("name", std::string("Layer ") + std::to_string(l));
        // A default that is not a string is ignored. A name that matches no state is accepted:
        // FindState then gives -1 in Animator::Awake and the layer starts without a state.
        if (layerData.contains("defaultState") && layerData["defaultState"].is_string()) {
            layer.defaultState = layerData["defaultState"].get<std::string>();
        }
        const auto states = layerData.find("states");
        if (states == layerData.end() || !states->is_array()) {
            error = where + ": expected a list \"states\"";
            return nullptr;
        }
        for (std::size_t s = 0; s < states->size(); ++s) {
            const nlohmann::json& stateData = (*states)[s];
            const std::string at = where + ", state " + std::to_string(s);
            if (!stateData.is_object() || !stateData.contains("name") ||
                !stateData["name"].is_string()) {
                error = at + ": expected an object with a \"name\"";
                return nullptr;
            }
            AnimatorState state;
            state.name = stateData["name"].get<std::string>();
            // Without this field the length stays at its default of 1 second; it is not derived
            // from the last key of a curve.
            if (stateData.contains("length") &&
                (!ReadFloat(stateData["length"], state.length) || state.length < 0.0f)) {
                error = at + " \"" + state.name + "\": \"length\" must be a number of 0 or more";
                return nullptr;
            }
            if (stateData.contains("loop")) {
                if (!stateData["loop"].is_boolean()) {
                    error = at + " \"" + state.name + "\": \"loop\" must be true or false";
                    return nullptr;
                }
                state.loop = stateData["loop"].get<bool>();
            }
            std::vector<std::vector<float>> keys;
            std::string keyError;
            if (stateData.contains("scale")) {
                // ReadKeys accepts 1 to 3 numbers, so a key with exactly 2 has to be refused here:
                // with its time it has size 3, and it is neither one uniform factor nor a full x,
                // y, z. `keyError` is still empty in that case, which selects the message below.
                if (!ReadKeys(stateData["scale"], 1, 3, keys, keyError) ||
                    std::any_of(keys.begin(), keys.end(),
                                [](const auto& k) { return k.size() == 3; })) {
                    error =
                        at + " \"" + state.name + "\", scale: " +
                        (keyError.empty() ? "a key needs 1 or 3 numbers after the time" : keyError);
                    return nullptr;
                }
                for (const auto& k : keys) {
                    // [0.3, 1.4] gives 1.4 on all three axes, while [0.3, 1, 2, 1] stretches y
                    // alone.
                    const glm::vec3 s =
                        k.size() == 2 ? glm::vec3(k[1]) : glm::vec3(k[1], k[2], k[3]);
                    state.scale.push_back({k[0], s});
                }
            }
            // ReadKeys appends to the list it is given, so scale keys left in it would be taken
            // for colour keys.
            keys.clear();
            if (stateData.contains("color")) {
                if (!ReadKeys(stateData["color"], 3, 4, keys, keyError)) {
                    error = at + " \"" + state.name + "\", color: " + keyError;
                    return nullptr;
                }
                for (const auto& k : keys) {
                    // A key of four entries has no alpha and gets 1.
                    state.color.push_back(
                        {k[0], Color{k[1], k[2], k[3], k.size() == 5 ? k[4] : 1.0f}});
                }
            }
            layer.states.push_back(std::move(state));
        }
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

namespace {

// Animators that name the same file share one read-only controller from this map; their playing
// state is kept in each Animator.
struct LoadedControllers {
    std::map<std::string, std::shared_ptr<const AnimatorController>> byPath;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath,
                                                                   std::string& error) {
    auto& loaded = EngineState::Slot<LoadedControllers>().byPath;
    // Keyed by the full path: tests and tools may point the assets root elsewhere.
    const std::string key = Resources::FullPath(assetPath).string();
    const auto found = loaded.find(key);
    if (found != loaded.end()) {
        return found->second;
    }
    const std::optional<nlohmann::json> data = Resources::LoadJson(assetPath);
    if (!data) {
        error = "\"" + assetPath + "\" could not be read";
        return nullptr;
    }
    std::string why;
    auto controller = FromJson(*data, why);
    if (!controller) {
        error = "\"" + assetPath + "\": " + why;
        return nullptr;
    }
    // Only a success is stored, so a later Load of a path that failed reads the file again.
    loaded.emplace(key, controller);
    return controller;
}

}  // namespace engine
