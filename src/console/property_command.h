#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "src/console/command.h"

namespace console {

// A console variable that calls an annotated property's setter on every live scene object of
// the property's type. A value that does not convert is reported and set nowhere.
class PropertyCommand final : public Command {
public:
    PropertyCommand(std::string name, std::string description, ConsoleBackend* backend)
        : Command(std::move(name), std::move(description), backend) {}

    // `setter(target, value)` sets the property of one object.
    template <class Type, class Value, class Setter>
    void Initialize(Setter setter) {
        static_assert(std::is_base_of_v<engine::Behaviour, Type>,
                      "console variables act on scene behaviours");
        m_Type = typeid(Value).name();
        m_declaringType = typeid(Type).name();
        m_write = [this, setter](const std::string& word) {
            const std::optional<Value> value = StringToObject<Value>(word);
            if (!value) {
                return;
            }
            for (Type* target : engine::FindObjectsOfType<Type>()) {
                setter(*target, *value);
            }
        };
    }

    void Execute(const std::string& line) override;

    const std::string& propertyType() const { return m_Type; }
    const std::string& declaringType() const { return m_declaringType; }

private:
    std::string m_Type;
    std::string m_declaringType;
    std::function<void(const std::string& word)> m_write;
};

}  // namespace console
