#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect.h"

// The behaviour registration table. Each behaviour type is registered once with its type name,
// a factory and its serialised fields; the same table loads it from scene and prefab files,
// copies it when a template is spawned and remaps references inside the copy:
//
//   void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
//       registry.Register<Shape>("Shape")
//           .Field("color", &Shape::color)         // value fields: read from JSON, copied
//           .Field("target", &Shape::target);      // references: {"ref": id} / {"asset": path}
//   }
//
// Field types: bool, int, std::uint32_t, float, double, std::string, enums (as integers),
// glm::vec2/vec3/vec4/quat, Color, Rect, nlohmann::json, SceneObject*, Transform*, pointers to
// behaviours, and std::vector of any of these. Anything else: Custom().
namespace engine {

// Where references of a copied tree go: originals to copies. A reference to something outside
// the copied tree keeps pointing at the original.
struct ReferenceRemap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Behaviour*, Behaviour*> behaviours;

    SceneObject* Map(SceneObject* object) const;
    Transform* Map(Transform* transform) const;
    Behaviour* Map(Behaviour* behaviour) const;
};

// What a reference in a file points at: an object, or one behaviour of it.
struct ReferenceTarget {
    SceneObject* object = nullptr;
    Behaviour* behaviour = nullptr;
};

// Resolves {"ref": id}, {"asset": path} and {"asset": path, "ref": id} while a file loads.
class ReferenceResolver {
public:
    virtual bool Resolve(const nlohmann::json& value, ReferenceTarget& target,
                         std::string& error) = 0;

protected:
    ~ReferenceResolver() = default;
};

// State of one file being read: references are resolved after every object of the file exists.
struct FieldReadContext {
    ReferenceResolver* resolver = nullptr;
    // Each returns an error text, empty when it went well.
    std::vector<std::function<std::string()>> deferred;
};

struct FieldInfo {
    std::string name;
    // Reads the field from its JSON value; returns an error text, empty when it went well.
    std::function<std::string(Behaviour&, const nlohmann::json&, FieldReadContext&)> read;
    // Copies the field from `from` to `to` (same type) on spawn.
    std::function<void(const Behaviour& from, Behaviour& to, const ReferenceRemap&)> copy;
};

struct BehaviourTypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class F>
constexpr bool IsReference() {
    if constexpr (std::is_pointer_v<F>) {
        using P = std::remove_cv_t<std::remove_pointer_t<F>>;
        return std::is_same_v<P, SceneObject> || std::is_same_v<P, Transform> ||
               std::is_base_of_v<Behaviour, P>;
    } else {
        return false;
    }
}

std::string Describe(const nlohmann::json& value);
std::string ReadNumbers(const nlohmann::json& value, float* out, std::size_t minCount,
                        std::size_t maxCount, std::string_view what);

template <class F>
std::string ReadValue(F& out, const nlohmann::json& v) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!v.is_boolean()) {
            return "expected true or false, got " + Describe(v);
        }
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
        using U = std::underlying_type_t<F>;
        U raw{};
        std::string error = ReadValue(raw, v);
        if (!error.empty()) {
            return error;
        }
        out = static_cast<F>(raw);
    } else if constexpr (std::is_integral_v<F>) {
        if (!v.is_number_integer()) {
            return "expected an integer, got " + Describe(v);
        }
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<F>::max())) {
                return "integer " + v.dump() + " is out of range";
            }
            out = static_cast<F>(u);
        } else {
            const auto i = v.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(std::numeric_limits<F>::min()) ||
                (i > 0 && static_cast<std::uint64_t>(i) >
                              static_cast<std::uint64_t>(std::numeric_limits<F>::max()))) {
                return "integer " + v.dump() + " is out of range";
            }
            out = static_cast<F>(i);
        }
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!v.is_number()) {
            return "expected a number, got " + Describe(v);
        }
        // Checked before the conversion: a double beyond the float range does not convert.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
            return "number " + v.dump() + " is out of range";
        }
        out = static_cast<F>(d);
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!v.is_string()) {
            return "expected a string, got " + Describe(v);
        }
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<F, glm::vec2>) {
        return ReadNumbers(v, &out.x, 2, 2, "[x, y]");
    } else if constexpr (std::is_same_v<F, glm::vec3>) {
        return ReadNumbers(v, &out.x, 3, 3, "[x, y, z]");
    } else if constexpr (std::is_same_v<F, glm::vec4>) {
        return ReadNumbers(v, &out.x, 4, 4, "[x, y, z, w]");
    } else if constexpr (std::is_same_v<F, glm::quat>) {
        float q[4] = {0, 0, 0, 1};
        std::string error = ReadNumbers(v, q, 4, 4, "[x, y, z, w]");
        if (!error.empty()) {
            return error;
        }
        out = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
    } else if constexpr (std::is_same_v<F, Color>) {
        float c[4] = {0, 0, 0, 1};
        std::string error = ReadNumbers(v, c, 3, 4, "[r, g, b] or [r, g, b, a]");
        if (!error.empty()) {
            return error;
        }
        out = Color{c[0], c[1], c[2], c[3]};
    } else if constexpr (std::is_same_v<F, Rect>) {
        float r[4] = {};
        std::string error = ReadNumbers(v, r, 4, 4, "[x, y, width, height]");
        if (!error.empty()) {
            return error;
        }
        out = Rect{r[0], r[1], r[2], r[3]};
    } else if constexpr (std::is_same_v<F, nlohmann::json>) {
        out = v;
    } else if constexpr (IsAssetRef<F>::value) {
        return out.Read(v);
    } else if constexpr (IsVector<F>::value) {
        if (!v.is_array()) {
            return "expected an array, got " + Describe(v);
        }
        F values;
        values.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string error = ReadValue(values[i], v[i]);
            if (!error.empty()) {
                return "element " + std::to_string(i) + ": " + error;
            }
        }
        out = std::move(values);
    } else {
        static_assert(sizeof(F) == 0, "this field type needs Custom()");
    }
    return {};
}

// Turns a resolved target into the pointer type of a field.
template <class P>
std::string Convert(const ReferenceTarget& target, P*& out) {
    using U = std::remove_cv_t<P>;
    out = nullptr;
    if constexpr (std::is_same_v<U, SceneObject>) {
        out = target.object;
    } else if constexpr (std::is_same_v<U, Transform>) {
        out = target.object != nullptr ? &target.object->transform() : nullptr;
    } else {
        if (target.behaviour != nullptr) {
            out = dynamic_cast<P*>(target.behaviour);
            if (out == nullptr) {
                return "the referenced behaviour is not of the field's type";
            }
        } else if (target.object != nullptr) {
            out = target.object->GetBehaviour<U>();
            if (out == nullptr) {
                return "object \"" + target.object->name() +
                       "\" has no behaviour of the field's type";
            }
        }
    }
    return {};
}

template <class F>
std::string ReadReference(F& field, const nlohmann::json& v, FieldReadContext& context) {
    if (v.is_null()) {
        field = F{};
        return {};
    }
    if constexpr (IsVector<F>::value) {
        if (!v.is_array()) {
            return "expected an array of references, got " + Describe(v);
        }
        field.assign(v.size(), nullptr);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_object() && !v[i].is_null()) {
                return "element " + std::to_string(i) +
                       ": expected {\"ref\": id} or {\"asset\": "
                       "path}, got " +
                       Describe(v[i]);
            }
        }
        context.deferred.push_back([&field, v, resolver = context.resolver]() -> std::string {
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (v[i].is_null()) {
                    continue;
                }
                ReferenceTarget target;
                std::string error;
                if (resolver == nullptr || !resolver->Resolve(v[i], target, error)) {
                    return "element " + std::to_string(i) + ": " + error;
                }
                error = Convert(target, field[i]);
                if (!error.empty()) {
                    return "element " + std::to_string(i) + ": " + error;
                }
            }
            return {};
        });
    } else {
        if (!v.is_object()) {
            return "expected {\"ref\": id} or {\"asset\": path}, got " + Describe(v);
        }
        context.deferred.push_back([&field, v, resolver = context.resolver]() -> std::string {
            ReferenceTarget target;
            std::string error;
            if (resolver == nullptr || !resolver->Resolve(v, target, error)) {
                return error;
            }
            return Convert(target, field);
        });
    }
    return {};
}

template <class P>
P* MapPointer(P* pointer, const ReferenceRemap& remap) {
    using U = std::remove_cv_t<P>;
    if (pointer == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<U, SceneObject> || std::is_same_v<U, Transform>) {
        return remap.Map(const_cast<U*>(pointer));
    } else {
        Behaviour* mapped = remap.Map(static_cast<Behaviour*>(const_cast<U*>(pointer)));
        return dynamic_cast<P*>(mapped);
    }
}

}  // namespace detail

template <class T>
class BehaviourTypeBuilder {
public:
    explicit BehaviourTypeBuilder(BehaviourTypeInfo* info) : info_(info) {}

    template <class F>
    BehaviourTypeBuilder& Field(std::string name, F T::*member) {
        if (info_ == nullptr) {
            return *this;
        }
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](Behaviour& b, const nlohmann::json& v,
                              FieldReadContext& context) -> std::string {
            F& target = static_cast<T&>(b).*member;
            if constexpr (detail::IsReference<F>()) {
                return detail::ReadReference(target, v, context);
            } else if constexpr (detail::IsVector<F>::value) {
                if constexpr (detail::IsReference<typename F::value_type>()) {
                    return detail::ReadReference(target, v, context);
                } else {
                    return detail::ReadValue(target, v);
                }
            } else {
                return detail::ReadValue(target, v);
            }
        };
        field.copy = [member](const Behaviour& from, Behaviour& to, const ReferenceRemap& remap) {
            const F& source = static_cast<const T&>(from).*member;
            F& target = static_cast<T&>(to).*member;
            if constexpr (detail::IsReference<F>()) {
                target = detail::MapPointer(source, remap);
            } else if constexpr (detail::IsVector<F>::value) {
                if constexpr (detail::IsReference<typename F::value_type>()) {
                    target.resize(source.size());
                    for (std::size_t i = 0; i < source.size(); ++i) {
                        target[i] = detail::MapPointer(source[i], remap);
                    }
                } else {
                    target = source;
                }
            } else {
                target = source;
            }
        };
        Add(std::move(field));
        return *this;
    }

    // A field with its own reading and copying.
    BehaviourTypeBuilder& Custom(
        std::string name,
        std::function<std::string(T&, const nlohmann::json&, FieldReadContext&)> read,
        std::function<void(const T& from, T& to, const ReferenceRemap&)> copy) {
        if (info_ == nullptr) {
            return *this;
        }
        FieldInfo field;
        field.name = std::move(name);
        field.read = [read = std::move(read)](Behaviour& b, const nlohmann::json& v,
                                              FieldReadContext& c) {
            return read(static_cast<T&>(b), v, c);
        };
        field.copy = [copy = std::move(copy)](const Behaviour& from, Behaviour& to,
                                              const ReferenceRemap& remap) {
            copy(static_cast<const T&>(from), static_cast<T&>(to), remap);
        };
        Add(std::move(field));
        return *this;
    }

private:
    void Add(FieldInfo field);

    BehaviourTypeInfo* info_;
};

class BehaviourRegistry {
public:
    // The table the game uses.
    static BehaviourRegistry& instance();

    // Registers T under `name` (made with `new T()`). Registering the same type under the same
    // name again starts its field list afresh; a name taken by another type is refused with an
    // error in the log (and the builder then does nothing).
    template <class T>
    BehaviourTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours are registered");
        return Register<T>(std::move(name), [] { return std::make_unique<T>(); });
    }
    template <class T>
    BehaviourTypeBuilder<T> Register(std::string name,
                                     std::function<std::unique_ptr<Behaviour>()> factory) {
        return BehaviourTypeBuilder<T>(Add(std::move(name), typeid(T), std::move(factory)));
    }

    const BehaviourTypeInfo* Find(std::string_view name) const;
    const BehaviourTypeInfo* Find(const std::type_info& type) const;
    std::vector<std::string> typeNames() const;

private:
    BehaviourTypeInfo* Add(std::string name, const std::type_info& type,
                           std::function<std::unique_ptr<Behaviour>()> factory);

    std::vector<std::unique_ptr<BehaviourTypeInfo>> types_;  // addresses stay put
};

namespace detail {
// False (with an error in the log) for names the file format keeps for itself.
bool CheckFieldName(const BehaviourTypeInfo& type, const std::string& field);
}  // namespace detail

template <class T>
void BehaviourTypeBuilder<T>::Add(FieldInfo field) {
    if (!detail::CheckFieldName(*info_, field.name)) {
        return;
    }
    for (FieldInfo& existing : info_->fields) {
        if (existing.name == field.name) {
            existing = std::move(field);
            return;
        }
    }
    info_->fields.push_back(std::move(field));
}

}  // namespace engine
