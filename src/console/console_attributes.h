#pragma once

#include <string>

// The markers that make a game type's members console entries. C++ has no annotations: the
// registration macros of annotated_entries.h carry these values instead.
namespace console {

// Marks a type whose marked members are registered when the console starts.
struct ConsoleParseAttribute {};

// Marks a method as a console command.
struct ConsoleCommandAttribute {
    std::string name;
    std::string description;
    // The entry is named name + "." + the method's name.
    bool PrefixOnly = false;

    ConsoleCommandAttribute(const char* commandName, const char* commandDescription,
                            bool prefixOnly = false)
        : name(commandName), description(commandDescription), PrefixOnly(prefixOnly) {}
    ConsoleCommandAttribute(const char* commandName, bool prefixOnly)
        : name(commandName), description("no description"), PrefixOnly(prefixOnly) {}
    explicit ConsoleCommandAttribute(const char* commandName)
        : name(commandName), description("no description") {}
};

// Marks a field or a property as a console variable.
struct ConsoleVariableAttribute {
    std::string name;
    std::string description;

    ConsoleVariableAttribute(const char* variableName, const char* variableDescription)
        : name(variableName), description(variableDescription) {}
    explicit ConsoleVariableAttribute(const char* variableName)
        : name(variableName), description("no description") {}
};

}  // namespace console
