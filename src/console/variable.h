#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/console/command.h"

namespace console {

// The part of a variable's run that needs the backend, kept out of the template.
class VariableLine {
public:
    // Words of the line as the variable reads them (with the backend's warnings), and whether
    // the first word names a registered variable.
    static std::vector<std::string> Split(ConsoleBackend& backend, const std::string& line);
    static bool IsRegisteredVariable(const ConsoleBackend& backend, std::string_view name);
};

// A typed console variable: setting it calls every owner's setter with the converted value.
// Exists for int, float, std::string and bool.
template <class T>
class Variable final : public Command {
public:
    // Numbers and flags go by value, text by reference.
    using Param = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;
    using Setter = std::function<void(Param)>;

    Variable(std::string name, std::string description, Setter setter, const void* owner,
             ConsoleBackend* backend)
        : Command(std::move(name), std::move(description), backend) {
        Add(owner, std::move(setter));
    }

    // Throws std::logic_error when the owner has a setter here already; the first one stays.
    void Add(const void* owner, Setter setter) {
        for (const auto& entry : m_setter) {
            if (entry.owner == owner) {
                throw std::logic_error("Console variable '" + name() +
                                       "' already has a setter from this owner; the first one "
                                       "stays attached.");
            }
        }
        m_setter.push_back(Entry{owner, std::move(setter)});
    }

    // The variable stays registered after its last setter is gone.
    void Remove(const void* owner) {
        std::erase_if(m_setter, [owner](const Entry& entry) { return entry.owner == owner; });
    }

    bool hasSetters() const { return !m_setter.empty(); }

    // "name value": sets and confirms. Nothing is shown for the name alone (a variable's
    // current value cannot be displayed). A value that does not convert throws ConversionError;
    // the setters are then not called.
    void Execute(const std::string& line) override {
        const std::vector<std::string> words = VariableLine::Split(*backend(), line);
        if (words.size() < 2 || !VariableLine::IsRegisteredVariable(*backend(), words[0])) {
            return;
        }
        SetFromString(words[1]);
        WriteLine(name() + (words.size() == 2 ? " has been set to " : " is set to ") + words[1]);
    }

    void SetFromString(std::string_view value) { Set(ParseText<T>(value)); }

    // Calls every setter in attach order; with none, the value is accepted and goes nowhere.
    void Set(Param value) {
        // Setters run from a snapshot so that one may detach others during the call.
        std::vector<Setter> setters;
        setters.reserve(m_setter.size());
        for (const auto& entry : m_setter) {
            setters.push_back(entry.setter);
        }
        for (const auto& setter : setters) {
            setter(value);
        }
    }

private:
    struct Entry {
        const void* owner;
        Setter setter;
    };

    // The setters in attach order with the owner of each.
    std::vector<Entry> m_setter;
};

}  // namespace console
