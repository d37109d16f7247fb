/*
 * Turns the tables filled by the registration macros into console entries, and runs those entries
 * when a line reaches them. Scan builds a command object for each member of a parsable type whose
 * name is still free and hands it to the backend. Later the Execute overrides cut the line into
 * words, word 0 being the name, and pass them to the function bound during the scan.
 */
#include "src/console/annotated_entries.h"

#include "engine/runtime/log.h"
#include "src/console/console_backend.h"
#include "src/console/line_split.h"

namespace console {

ConsoleAnnotations& ConsoleAnnotations::instance() {
    // Built on first use, so macros running during static initialization of different .cpp files
    // find a constructed table whatever order those files start in.
    static ConsoleAnnotations annotations;
    return annotations;
}

void ConsoleAnnotations::Scan(ConsoleBackend& backend) const {
    for (const TypeEntry& type : types_) {
        if (!type.parsable) {
            continue;
        }
        for (const MethodEntry& method : type.methods) {
            const ConsoleCommandAttribute& attribute = method.attribute;
            const std::string name =
                attribute.PrefixOnly ? attribute.name + "." + method.methodName : attribute.name;
            if (backend.masterDictionary().ContainsKey(name)) {
                engine::Log::Error("Multiple Attribute ConsoleCommands with the same name: " +
                                   name + " , this is not allowed.");
                continue;
            }
            auto command =
                std::make_shared<AttributeCommand>(name, attribute.description, &backend);
            // Binding comes before the hand-over because m_invoke is empty until then, and calling
            // an empty std::function throws. The bound invoker captures the command's own address,
            // which stays fixed inside the shared pointer.
            method.initialize(*command);
            backend.AddAttributeCommand(std::move(command));
        }
        for (const auto* members : {&type.fields, &type.properties}) {
            for (const VariableEntry& member : *members) {
                const std::string& name = member.attribute.name;
                if (backend.masterDictionary().ContainsKey(name)) {
                    engine::Log::Error("Multiple Attribute Variables with the same name: " + name +
                                       " , this is not allowed.");
                    continue;
                }
                backend.AddAttributeVariable(
                    member.make(name, member.attribute.description, &backend));
            }
        }
    }
}

void ScanAnnotatedEntries(ConsoleBackend& backend) {
    ConsoleAnnotations::instance().Scan(backend);
}

void AttributeCommand::Execute(const std::string& line) {
    // Trimming keeps trailing spaces from counting as empty arguments.
    const std::vector<std::string> words = SplitKeepingEmpty(TrimEnd(line));
    // The name takes one word: "player.jump 5" has two words, which is enough for one parameter
    // but not for two.
    if (words.size() - 1 < m_paramTypes.size()) {
        WriteLine("Wrong parameters count");
        return;
    }
    m_invoke(words);
}

// The index counts from 0 and leaves out the name, so a bad second argument is reported as
// param(1).
void AttributeCommand::WriteParameterFailure(std::size_t index, const char* message) const {
    WriteLine("param(" + std::to_string(index) + ") -" + message);
}

void FieldCommand::Execute(const std::string& line) {
    const std::vector<std::string> words = SplitKeepingEmpty(TrimEnd(line));
    // A bare name changes nothing and prints nothing. Words after the first value are ignored.
    if (words.size() < 2) {
        return;
    }
    m_write(words[1]);
}

void PropertyCommand::Execute(const std::string& line) {
    const std::vector<std::string> words = SplitKeepingEmpty(TrimEnd(line));
    if (words.size() < 2) {
        return;
    }
    m_write(words[1]);
}

}  // namespace console
