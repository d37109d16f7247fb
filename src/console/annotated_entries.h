#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "src/console/attribute_command.h"
#include "src/console/console_attributes.h"
#include "src/console/field_command.h"
#include "src/console/property_command.h"

// Console entries declared on the game's own types. C++ cannot list a type's members, so each
// annotated member is registered once in a table by a macro at namespace scope of a .cpp file:
//
//   CONSOLE_PARSE(Player);                                      // the type is scanned
//   CONSOLE_COMMAND(Player, Jump, "player.jump", "jumps");      // method -> "player.jump"
//   CONSOLE_COMMAND(Player, Jump, "player", true);              // prefix only -> "player.Jump"
//   CONSOLE_VARIABLE(Player, speed, "player.speed");            // field (or static field)
//   CONSOLE_PROPERTY(Player, lives, "player.lives", "lives");   // lives() / lives(value)
//
// The macro arguments after the member are those of ConsoleCommandAttribute and
// ConsoleVariableAttribute. Members must be reachable from namespace scope (public) and not
// overloaded. Members of a type without CONSOLE_PARSE are not registered. Registrations in a
// static library's object file that nothing else references are dropped by the linker: keep them
// in a file that is linked for another reason.
namespace console {

class ConsoleBackend;

class ConsoleAnnotations {
public:
    static ConsoleAnnotations& instance();

    template <class Type>
    bool MarkParsable() {
        EntryFor<Type>().parsable = true;
        return true;
    }

    template <class Type, class Method>
    bool AddMethod(const char* methodName, Method method, ConsoleCommandAttribute attribute) {
        EntryFor<Type>().methods.push_back(
            MethodEntry{methodName, std::move(attribute), [method](AttributeCommand& command) {
                            if constexpr (std::is_member_function_pointer_v<Method>) {
                                command.Initialize(method);
                            } else {
                                command.template InitializeStatic<Type>(method);
                            }
                        }});
        return true;
    }

    template <class Type, class Field>
    bool AddField(const char* fieldName, Field field, ConsoleVariableAttribute attribute) {
        EntryFor<Type>().fields.push_back(VariableEntry{
            fieldName, std::move(attribute),
            [field](const std::string& name, const std::string& description,
                    ConsoleBackend* backend) -> std::shared_ptr<Command> {
                auto command = std::make_shared<FieldCommand>(name, description, backend);
                if constexpr (std::is_member_object_pointer_v<Field>) {
                    command->Initialize(field);
                } else {
                    command->template InitializeStatic<Type>(field);
                }
                return command;
            }});
        return true;
    }

    template <class Type, class Value, class Setter>
    bool AddProperty(const char* propertyName, Setter setter, ConsoleVariableAttribute attribute) {
        EntryFor<Type>().properties.push_back(VariableEntry{
            propertyName, std::move(attribute),
            [setter](const std::string& name, const std::string& description,
                     ConsoleBackend* backend) -> std::shared_ptr<Command> {
                auto command = std::make_shared<PropertyCommand>(name, description, backend);
                command->Initialize<Type, Value>(setter);
                return command;
            }});
        return true;
    }

    // Registers, for every marked type in the order the types were first named, its commands,
    // then its fields, then its properties. A name the backend already knows is reported to the
    // engine log and skipped.
    void Scan(ConsoleBackend& backend) const;

private:
    struct MethodEntry {
        std::string methodName;
        ConsoleCommandAttribute attribute;
        std::function<void(AttributeCommand&)> initialize;
    };
    struct VariableEntry {
        std::string memberName;
        ConsoleVariableAttribute attribute;
        std::function<std::shared_ptr<Command>(const std::string&, const std::string&,
                                               ConsoleBackend*)>
            make;
    };
    struct TypeEntry {
        explicit TypeEntry(std::type_index typeIndex) : type(typeIndex) {}
        std::type_index type;
        bool parsable = false;
        std::vector<MethodEntry> methods;
        std::vector<VariableEntry> fields;
        std::vector<VariableEntry> properties;
    };

    template <class Type>
    TypeEntry& EntryFor() {
        const std::type_index type(typeid(Type));
        for (TypeEntry& entry : types_) {
            if (entry.type == type) {
                return entry;
            }
        }
        return types_.emplace_back(type);
    }

    std::vector<TypeEntry> types_;
};

// The scan the backend runs when it is built.
void ScanAnnotatedEntries(ConsoleBackend& backend);

}  // namespace console

#define RS_CONSOLE_CONCAT_(a, b) a##b
#define RS_CONSOLE_CONCAT(a, b) RS_CONSOLE_CONCAT_(a, b)
#define RS_CONSOLE_UNIQUE(prefix) RS_CONSOLE_CONCAT(prefix, __COUNTER__)

#define CONSOLE_PARSE(Type)                                               \
    [[maybe_unused]] static const bool RS_CONSOLE_UNIQUE(consoleParse_) = \
        ::console::ConsoleAnnotations::instance().MarkParsable<Type>()

#define CONSOLE_COMMAND(Type, method, ...)                                  \
    [[maybe_unused]] static const bool RS_CONSOLE_UNIQUE(consoleCommand_) = \
        ::console::ConsoleAnnotations::instance().AddMethod<Type>(          \
            #method, &Type::method, ::console::ConsoleCommandAttribute(__VA_ARGS__))

#define CONSOLE_VARIABLE(Type, field, ...)                                   \
    [[maybe_unused]] static const bool RS_CONSOLE_UNIQUE(consoleVariable_) = \
        ::console::ConsoleAnnotations::instance().AddField<Type>(            \
            #field, &Type::field, ::console::ConsoleVariableAttribute(__VA_ARGS__))

#define CONSOLE_PROPERTY(Type, property, ...)                                               \
    [[maybe_unused]] static const bool RS_CONSOLE_UNIQUE(consoleProperty_) =                \
        ::console::ConsoleAnnotations::instance()                                           \
            .AddProperty<Type, std::decay_t<decltype(std::declval<Type&>().property())>>(   \
                #property, [](Type& target, const auto& value) { target.property(value); }, \
                ::console::ConsoleVariableAttribute(__VA_ARGS__))
