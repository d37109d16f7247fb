/*
 * Describes to the scene loader how the fields of Console are read from JSON and copied between
 * objects. The values sit one level down in consoleOptions, so each field is registered as a pair
 * of functions: a reader that returns an error text, empty on success, and a copier. Colours and
 * the console key have readers of their own, which store a value only after all of it has been
 * accepted.
 */
#include "src/console/register_behaviours.h"

#include <string>

#include "engine/input/input.h"
#include "engine/scene/behaviour_registry.h"
#include "src/console/console.h"

namespace {

using console::Console;
using Options = console::ConsoleGui::Options;

// A field of the console's options, read and copied like a plain field of the behaviour.
template <class F>
void OptionField(engine::BehaviourTypeBuilder<Console>& builder, const char* name,
                 F Options::*member) {
    // Both lambdas hold the member pointer by value, so they stay usable after this function
    // returns. F follows from that pointer: TweenTime is read as a float, historyRows as an int.
    builder.Custom(
        name,
        [member](Console& console, const nlohmann::json& value, engine::FieldReadContext&) {
            return engine::detail::ReadValue(console.consoleOptions.*member, value);
        },
        [member](const Console& from, Console& to, const engine::ReferenceRemap&) {
            to.consoleOptions.*member = from.consoleOptions.*member;
        });
}

// "colors": {"error": [r, g, b, a], "warning": ..., "log": ..., "command": ...,
// "suggestionGreyed": ...}; colours left out keep their default (white).
std::string ReadColors(Console& console, const nlohmann::json& value, engine::FieldReadContext&) {
    if (!value.is_object()) {
        return "expected an object of colours, got " + engine::detail::Describe(value);
    }
    // Reading goes into a copy, so an error halfway leaves the console's colours as they were:
    // with a valid "error" and an unknown "foo", neither changes anything. Starting from the
    // current colours is what preserves those left out.
    Options::Colors colors = console.consoleOptions.colors;
    // The pointers lead into the local copy, not into the console. Names match exactly, including
    // case; a new colour needs a row here and a mention in the message below.
    const struct {
        const char* name;
        engine::Color* color;
    } members[] = {{"error", &colors.error},
                   {"warning", &colors.warning},
                   {"log", &colors.log},
                   {"command", &colors.command},
                   {"suggestionGreyed", &colors.suggestionGreyed}};
    for (const auto& [name, key] : value.items()) {
        bool known = false;
        for (const auto& member : members) {
            if (name == member.name) {
                known = true;
                const std::string error = engine::detail::ReadValue(*member.color, key);
                if (!error.empty()) {
                    return std::string(member.name) + ": " + error;
                }
            }
        }
        if (!known) {
            return "unknown colour \"" + name +
                   "\" (error, warning, log, command, suggestionGreyed)";
        }
    }
    // Reached only when each key was known and its value readable; an empty object also gets here
    // and changes nothing.
    console.consoleOptions.colors = colors;
    return {};
}

// "ConsoleKey": a key name as scripts write it ("backquote", "f", ...).
std::string ReadConsoleKey(Console& console, const nlohmann::json& value,
                           engine::FieldReadContext&) {
    if (!value.is_string()) {
        return "expected a key name, got " + engine::detail::Describe(value);
    }
    const engine::KeyCode key = engine::KeyCodeFromName(value.get<std::string>());
    // KeyCode::None stands for a failed lookup, so this field cannot be used to set the key to
    // None.
    if (key == engine::KeyCode::None) {
        return "unknown key name " + value.dump();
    }
    console.consoleOptions.ConsoleKey = key;
    return {};
}

}  // namespace

void RegisterConsoleBehaviours(engine::BehaviourRegistry& registry) {
    // The strings are the field names looked up in scene data, so renaming one breaks scenes that
    // use the old name. An option without an entry here, such as skin, is neither read nor copied
    // by these functions.
    auto builder = registry.Register<Console>("Console");
    OptionField(builder, "TweenTime", &Options::TweenTime);
    OptionField(builder, "LogHandler", &Options::LogHandler);
    OptionField(builder, "classicRegim", &Options::classicRegim);
    OptionField(builder, "historyRows", &Options::historyRows);
    builder.Custom("colors", ReadColors,
                   [](const Console& from, Console& to, const engine::ReferenceRemap&) {
                       to.consoleOptions.colors = from.consoleOptions.colors;
                   });
    builder.Custom("ConsoleKey", ReadConsoleKey,
                   [](const Console& from, Console& to, const engine::ReferenceRemap&) {
                       to.consoleOptions.ConsoleKey = from.consoleOptions.ConsoleKey;
                   });
}
