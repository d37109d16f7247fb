#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Core::Configs {

class Config;

// What the loader knows of a config or catalogue type: its dotted full name (as printed in
// messages), the type it derives from, and how to make and fill one from an asset.
struct ConfigTypeInfo {
    std::string fullName;
    const ConfigTypeInfo* base = nullptr;  // null only for Config itself
    bool isAbstract = false;
    std::unique_ptr<Config> (*create)() = nullptr;

    bool DerivesFrom(const ConfigTypeInfo& other) const;
};

// Base of every configuration asset. A config is owned by the catalogue that holds it; the game
// only reads it.
class Config {
public:
    virtual ~Config() = default;

    // The exact run-time type; catalogues key their configs by it.
    virtual const ConfigTypeInfo& typeInfo() const = 0;

    // Fills the fields from the asset's JSON object; throws std::runtime_error naming the field
    // on a value of the wrong kind.
    virtual void Read(const nlohmann::json& data) { (void)data; }

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    static const ConfigTypeInfo& TypeInfo();

private:
    std::string name_;
};

}  // namespace Core::Configs
