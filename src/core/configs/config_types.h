#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/behaviour_registry.h"
#include "src/core/configs/config.h"

namespace Core::Configs {

// The config types an asset may name in its "type" member, by full name. The list lives in one
// place (config_types.cpp) so that no type is lost to the linker.
struct ConfigTypes {
    static const ConfigTypeInfo* Find(const std::string& fullName);
};

namespace detail {
template <class T>
std::unique_ptr<Config> Create() {
    return std::make_unique<T>();
}
}  // namespace detail

// Reads one member of a config asset when present; a value of the wrong kind names the member.
// Numbers are checked against the field's type before they are converted: a fraction for an
// integer, a negative number for an unsigned one or anything beyond the type's range fails the
// load instead of becoming some other value.
// An asset reference (engine::AssetRef) loads its asset: one that is missing or broken fails the
// load with the member, the asset's kind and path, and the reason.
template <class T>
void ReadField(const nlohmann::json& data, const char* member, T& field) {
    auto it = data.find(member);
    if (it == data.end() || it->is_null()) {
        return;
    }
    if constexpr (engine::IsAssetRef<T>::value) {
        const std::string error = field.Read(*it);
        if (!error.empty()) {
            throw std::runtime_error(std::string("field \"") + member + "\": " + error);
        }
        return;
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        T value{};
        const std::string error = engine::detail::ReadValue(value, *it);
        if (!error.empty()) {
            throw std::runtime_error(std::string("field \"") + member + "\": " + error);
        }
        field = value;
        return;
    } else {
        try {
            field = it->get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(std::string("field \"") + member +
                                     "\" has the wrong kind of value (" + e.what() + ")");
        }
    }
}

}  // namespace Core::Configs

// Declares the type information of a config class inside its definition.
#define CONFIG_TYPE_DECLARE()                                          \
public:                                                                \
    static const ::Core::Configs::ConfigTypeInfo& TypeInfo();          \
    const ::Core::Configs::ConfigTypeInfo& typeInfo() const override { \
        return TypeInfo();                                             \
    }

// Defines it in the class's .cpp file. An abstract type cannot stand in an asset.
#define CONFIG_TYPE_DEFINE(Class, FullName, Base, Abstract)                \
    const ::Core::Configs::ConfigTypeInfo& Class::TypeInfo() {             \
        static const ::Core::Configs::ConfigTypeInfo info{                 \
            FullName, &Base::TypeInfo(), Abstract,                         \
            Abstract ? nullptr : &::Core::Configs::detail::Create<Class>}; \
        return info;                                                       \
    }
