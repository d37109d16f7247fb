#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/core/configs/config.h"

namespace Core::Configs {

class ConfigsCatalog;

struct CatalogTypeInfo {
    std::string fullName;
    std::unique_ptr<ConfigsCatalog> (*create)() = nullptr;
};

// Base of every catalogue asset. A derived catalogue declares its configs as fields and lists
// them, in declaration order, in ConfigFields(); LoadConfigs() takes those whose declared type
// derives directly from Config and keys each held config by its own run-time type.
class ConfigsCatalog {
public:
    virtual ~ConfigsCatalog() = default;

    virtual const CatalogTypeInfo& typeInfo() const = 0;

    // Whether this catalogue is the one used for its catalogue type.
    bool selected = false;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    // Fills _configs from the config fields. Throws when the type declares no config field, and
    // when two fields hold configs of the same run-time type (that load is then abandoned).
    void LoadConfigs();

    // The config stored under exactly T, or null.
    template <class T>
    T* GetConfig() const {
        const ConfigTypeInfo* wanted = &T::TypeInfo();
        for (const auto& [type, config] : _configs) {
            if (type == wanted) {
                return static_cast<T*>(config);
            }
        }
        return nullptr;
    }

    // Reads the catalogue asset: its name, "selected" and the "configs" object whose members are
    // the config fields. Throws std::runtime_error saying what is wrong.
    void Read(const nlohmann::json& data);

protected:
    struct ConfigField {
        const char* name;
        const ConfigTypeInfo* declaredType;
        std::unique_ptr<Config>* value;
    };
    virtual std::vector<ConfigField> ConfigFields() = 0;

private:
    std::string name_;
    std::vector<std::pair<const ConfigTypeInfo*, Config*>> _configs;
};

// The catalogue types an asset may name in its "type" member.
struct CatalogTypes {
    static const CatalogTypeInfo* Find(const std::string& fullName);
};

}  // namespace Core::Configs

#define CATALOG_TYPE_DECLARE()                                          \
public:                                                                 \
    static const ::Core::Configs::CatalogTypeInfo& TypeInfo();          \
    const ::Core::Configs::CatalogTypeInfo& typeInfo() const override { \
        return TypeInfo();                                              \
    }

#define CATALOG_TYPE_DEFINE(Class, FullName)                                     \
    const ::Core::Configs::CatalogTypeInfo& Class::TypeInfo() {                  \
        static const ::Core::Configs::CatalogTypeInfo info{                      \
            FullName, []() -> std::unique_ptr<::Core::Configs::ConfigsCatalog> { \
                return std::make_unique<Class>();                                \
            }};                                                                  \
        return info;                                                             \
    }
