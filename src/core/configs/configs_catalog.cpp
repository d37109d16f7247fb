/*
 * Builds a catalogue from JSON and indexes the configs it holds by run-time type. Read() creates
 * each config, lets it fill itself and stores it in the field that the derived catalogue exposes
 * through ConfigFields(). LoadConfigs() comes after that and records plain pointers to those
 * objects, which is what GetConfig() searches. A later Read() can replace a field's object, so the
 * index must be rebuilt before it is used again.
 */
#include "src/core/configs/configs_catalog.h"

#include <stdexcept>

#include "src/core/configs/config_types.h"

namespace Core::Configs {

// A type counts as derived from itself. Asked whether TallyConfig derives from AnalyticsConfig,
// the walk matches at the second step; against AdvertisementConfig it runs through Config to null
// and gives false.
bool ConfigTypeInfo::DerivesFrom(const ConfigTypeInfo& other) const {
    for (const ConfigTypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

const ConfigTypeInfo& Config::TypeInfo() {
    static const ConfigTypeInfo info{"Core.Configs.Config", nullptr, true, nullptr};
    return info;
}

void ConfigsCatalog::LoadConfigs() {
    _configs.clear();
    bool hasConfigField = false;
    for (const ConfigField& field : ConfigFields()) {
        // Only fields declared with a direct descendant of Config count as config fields.
        if (field.declaredType->base != &Config::TypeInfo()) {
            continue;
        }
        // Set before the null test: a catalogue whose config fields are all empty is valid, and
        // only one that declares none fails.
        hasConfigField = true;
        Config* config = field.value->get();
        if (config == nullptr) {
            continue;
        }
        for (const auto& [type, held] : _configs) {
            if (type == &config->typeInfo()) {
                _configs.clear();
                throw std::runtime_error("Catalog " + name_ + " holds two configs of type " +
                                         type->fullName + " (\"" + held->name() + "\" and \"" +
                                         config->name() + "\"); only one config of a type fits");
            }
        }
        _configs.emplace_back(&config->typeInfo(), config);
    }
    if (!hasConfigField) {
        throw std::runtime_error("Catalog " + name_ + " does not have any configs!");
    }
}

void ConfigsCatalog::Read(const nlohmann::json& data) {
    if (!data.is_object()) {
        throw std::runtime_error("a catalogue asset must be a JSON object");
    }
    if (auto it = data.find("name"); it != data.end() && it->is_string()) {
        // Only a string replaces the name; otherwise the one set before stays, which is the
        // asset's path when the manager loads it.
        name_ = it->get<std::string>();
    }
    ReadField(data, "selected", selected);

    auto configs = data.find("configs");
    if (configs == data.end()) {
        return;
    }
    if (!configs->is_object()) {
        throw std::runtime_error("\"configs\" must be a JSON object");
    }

    std::vector<ConfigField> fields = ConfigFields();
    for (const auto& [member, value] : configs->items()) {
        const ConfigField* field = nullptr;
        for (const ConfigField& f : fields) {
            if (member == f.name) {
                field = &f;
            }
        }
        // Unknown members are errors, so a misspelt key stops the load instead of leaving its
        // field empty.
        if (field == nullptr) {
            throw std::runtime_error("\"configs\" member \"" + member +
                                     "\" is no config field of " + typeInfo().fullName);
        }
        if (value.is_null()) {
            continue;  // an empty field
        }
        if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
            throw std::runtime_error("config \"" + member + "\" needs an object with a \"type\"");
        }

        const std::string typeName = value["type"].get<std::string>();
        const ConfigTypeInfo* type = ConfigTypes::Find(typeName);
        if (type == nullptr) {
            throw std::runtime_error("config \"" + member + "\" names unknown type " + typeName);
        }
        if (type->isAbstract || type->create == nullptr) {
            throw std::runtime_error("config \"" + member + "\" names abstract type " + typeName);
        }
        // The fields are all pointers to Config, so without this test the assignment below would
        // accept an audio config in gameConfig.
        if (!type->DerivesFrom(*field->declaredType)) {
            throw std::runtime_error("config \"" + member + "\" of type " + typeName + " is no " +
                                     field->declaredType->fullName);
        }

        std::unique_ptr<Config> config = type->create();
        config->name(value.contains("name") && value["name"].is_string()
                         ? value["name"].get<std::string>()
                         : typeName);
        try {
            // Filled before it is moved into the field, so a failed read leaves the field as it
            // was and the new config is destroyed.
            config->Read(value);
        } catch (const std::exception& e) {
            throw std::runtime_error("config \"" + member + "\": " + e.what());
        }
        *field->value = std::move(config);
    }
}

}  // namespace Core::Configs
