/*
 * Holds the table of behaviour types and the non-template helpers behind reading and copying their
 * fields. Register in the header passes through Add, and the builder it returns then fills the
 * entry's field list. Find looks entries up by name or by C++ type, both with a linear scan in
 * registration order. ReferenceRemap serves the copying side: the field copiers pass their
 * pointers through Map to redirect them into the new tree.
 */
#include "engine/scene/behaviour_registry.h"

#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"

namespace engine {

SceneObject* ReferenceRemap::Map(SceneObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    auto it = objects.find(object);
    return it != objects.end() ? it->second : object;
}

Transform* ReferenceRemap::Map(Transform* transform) const {
    if (transform == nullptr) {
        return nullptr;
    }
    // Transforms have no table of their own: the owning object is mapped and its transform taken,
    // so a transform outside the copied tree comes back unchanged.
    return &Map(&transform->sceneObject())->transform();
}

Behaviour* ReferenceRemap::Map(Behaviour* behaviour) const {
    if (behaviour == nullptr) {
        return nullptr;
    }
    auto it = behaviours.find(behaviour);
    return it != behaviours.end() ? it->second : behaviour;
}

const FieldInfo* BehaviourTypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

namespace detail {

std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    // Keeps error messages short: a dump of 41 bytes or more becomes 37 bytes plus the dots, 40 in
    // total.
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

// Fills `out`, which must have room for maxCount floats, and returns an empty text on success.
// Elements the array does not supply are left alone: a colour given as three numbers keeps the
// alpha of 1 its caller put there.
std::string ReadNumbers(const nlohmann::json& value, float* out, std::size_t minCount,
                        std::size_t maxCount, std::string_view what) {
    const std::string expected = "expected " + std::string(what);
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return expected + ", got " + Describe(value);
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return expected + ", got " + Describe(value);
        }
        // Checked before the conversion: a double beyond the float range does not convert.
        const double d = value[i].get<double>();
        if (!std::isfinite(d) ||
            std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            return expected + " of finite numbers, got " + Describe(value);
        }
        out[i] = static_cast<float>(d);
    }
    return {};
}

bool CheckFieldName(const BehaviourTypeInfo& type, const std::string& field) {
    if (field == "type" || field == "id" || field == "enabled" || field.empty()) {
        Log::Error("behaviour registry: " + type.name + " cannot have a field named \"" + field +
                   "\"; the scene format keeps that name for itself");
        return false;
    }
    return true;
}

}  // namespace detail

BehaviourRegistry& BehaviourRegistry::instance() {
    return EngineState::Slot<BehaviourRegistry>();
}

BehaviourTypeInfo* BehaviourRegistry::Add(std::string name, const std::type_info& type,
                                          std::function<std::unique_ptr<Behaviour>()> factory) {
    for (auto& info : types_) {
        if (info->name != name) {
            continue;
        }
        // Only names have to be unique; one type may be registered under several names.
        if (info->type != std::type_index(type)) {
            Log::Error("behaviour registry: the name \"" + name +
                       "\" is taken by another type; the second registration is ignored");
            return nullptr;
        }
        // The entry is refilled in place, so pointers to it stay valid; the fields are cleared
        // because the builder adds them again.
        info->create = std::move(factory);
        info->fields.clear();
        return info.get();
    }
    // Each entry has its own heap allocation, so the pointer handed to the builder survives later
    // growth of the vector.
    types_.push_back(std::unique_ptr<BehaviourTypeInfo>(
        new BehaviourTypeInfo{std::move(name), std::type_index(type), std::move(factory), {}}));
    return types_.back().get();
}

const BehaviourTypeInfo* BehaviourRegistry::Find(std::string_view name) const {
    for (const auto& info : types_) {
        if (info->name == name) {
            return info.get();
        }
    }
    return nullptr;
}

// For a type registered under several names this gives the entry added first.
const BehaviourTypeInfo* BehaviourRegistry::Find(const std::type_info& type) const {
    const std::type_index index(type);
    for (const auto& info : types_) {
        if (info->type == index) {
            return info.get();
        }
    }
    return nullptr;
}

std::vector<std::string> BehaviourRegistry::typeNames() const {
    std::vector<std::string> names;
    for (const auto& info : types_) {
        names.push_back(info->name);
    }
    return names;
}

}  // namespace engine
