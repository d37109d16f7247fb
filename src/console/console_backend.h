#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/log.h"
#include "src/console/auto_complete_dictionary.h"
#include "src/console/command.h"
#include "src/console/console_options.h"
#include "src/console/trie.h"
#include "src/console/variable.h"

namespace console {

using CommandDictionary = AutoCompleteDictionary<std::shared_ptr<Command>>;

// The non-visual half of the developer console: the registries of commands and variables, the
// parsing and running of input lines and the stream of output lines.
//
// Invariants: every name of the command, variable and annotated-command registries is in the
// master registry under the same entry; the trie holds exactly the master registry's names;
// each owner has at most one callback (or setter) per name.
//
// Name clashes the registries refuse rather than merge (each logs an engine error and registers
// nothing): a variable under a name that belongs to a plain command, an annotated entry or a
// variable of another value type, and a plain command under a name that belongs to a variable or
// an annotated entry. UnregisterVariable for a name that is no variable of that type does nothing.
class ConsoleBackend final : private engine::ILogListener {
public:
    ConsoleBackend(bool handleLogs, const ConsoleGuiOptions& options);
    ~ConsoleBackend();
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    // Raised for every output line.
    engine::Event<const std::string&> OnWriteLine;
    // Raised after a recognised line has run, with the line and its entry.
    engine::Event<const std::string&, Command&> OnExecutedCommand;

    void WriteLine(std::string line);
    void Print(std::string message) { WriteLine(std::move(message)); }

    // Echoes and runs a line whose first word names an entry, or says the name is unknown.
    // Every line with a word is recorded in the command history, also when running it throws;
    // the exception then goes on to the caller.
    void ExecuteLine(const std::string& inputLine);

    void RegisterCommand(const std::string& name, const void* owner, CommandCallback callback,
                         const std::string& helpDescription = "");
    void RemoveCommandIfExists(const std::string& name, const void* owner);

    template <class T>
    void RegisterVariable(typename Variable<T>::Setter setter, const void* owner,
                          const std::string& name, const std::string& desc = "");
    template <class T>
    void UnregisterVariable(const std::string& name, const void* owner);
    template <class T>
    void UnregisterVariable(const Variable<T>& variable);

    // Words between spaces.
    std::vector<std::string> CComParameterSplit(std::string_view text) const;
    // The same, writing an error when fewer than `requiredParameters` words follow the name and
    // a warning listing the extra ones when more do.
    std::vector<std::string> CComParameterSplit(std::string_view text, int requiredParameters);
    // The words of a variable line, with an error for none and a warning listing the words
    // beyond the value.
    std::vector<std::string> CVarParameterSplit(std::string_view text);

    const std::vector<std::string>& commandHistory() const { return m_commandHistory; }
    const std::vector<std::string>& outputHistory() const { return m_outputHistory; }
    // Output lines dropped from the front of the history so far (ConsoleGuiOptions::historyRows).
    std::size_t droppedOutput() const { return droppedOutput_; }
    const CommandDictionary& masterDictionary() const { return m_masterDictionary; }
    const CommandDictionary& commandDictionary() const { return m_commandDictionary; }
    const CommandDictionary& variableDictionary() const { return m_variableDictionary; }
    const CommandDictionary& attributeCommandsDictionary() const {
        return m_attributeCommandsDictionary;
    }
    const Trie<std::string>& commandsTrie() const { return m_commandsTrie; }

    const std::string& commandPrefix() const { return commandPrefix_; }
    const std::string& errorPrefix() const { return errorPrefix_; }
    const std::string& warningPrefix() const { return warningPrefix_; }
    const std::string& logPrefix() const { return logPrefix_; }
    const std::string& greyColor() const { return greyColor_; }

    // Registration of annotated entries (done by the scan when the backend is built).
    void AddAttributeCommand(std::shared_ptr<Command> command);
    void AddAttributeVariable(std::shared_ptr<Command> variable);

private:
    void OnLogMessage(const std::string& message, const std::string& stackTrace,
                      engine::LogType type) override;

    void AddEntry(CommandDictionary& registry, std::shared_ptr<Command> entry);
    void RemoveEntry(CommandDictionary& registry, std::string name);
    void RefuseName(std::string_view kind, const std::string& name) const;
    void WriteDroppedWords(const std::vector<std::string>& words, std::size_t dropped);
    void ListCommands();

    CommandDictionary m_commandDictionary;
    CommandDictionary m_variableDictionary;
    CommandDictionary m_attributeCommandsDictionary;
    CommandDictionary m_masterDictionary;
    Trie<std::string> m_commandsTrie;
    std::vector<std::string> m_commandHistory;
    std::vector<std::string> m_outputHistory;
    std::string commandPrefix_;
    std::string errorPrefix_;
    std::string warningPrefix_;
    std::string logPrefix_;
    std::string greyColor_;
    bool handleLogs_;
    int historyRows_;
    std::size_t droppedOutput_ = 0;
};

template <class T>
void ConsoleBackend::RegisterVariable(typename Variable<T>::Setter setter, const void* owner,
                                      const std::string& name, const std::string& desc) {
    if (auto existing = m_masterDictionary.find(name); existing != m_masterDictionary.end()) {
        auto* variable = dynamic_cast<Variable<T>*>(existing->second.get());
        if (variable == nullptr) {
            RefuseName("variable", name);
            return;
        }
        variable->Add(owner, std::move(setter));
        return;
    }
    AddEntry(m_variableDictionary,
             std::make_shared<Variable<T>>(name, desc, std::move(setter), owner, this));
}

template <class T>
void ConsoleBackend::UnregisterVariable(const std::string& name, const void* owner) {
    if (auto entry = m_variableDictionary.find(name); entry != m_variableDictionary.end()) {
        if (auto* variable = dynamic_cast<Variable<T>*>(entry->second.get())) {
            variable->Remove(owner);
        }
    }
}

template <class T>
void ConsoleBackend::UnregisterVariable(const Variable<T>& variable) {
    if (auto entry = m_variableDictionary.find(variable.name());
        entry != m_variableDictionary.end() && entry->second.get() == &variable) {
        RemoveEntry(m_variableDictionary, variable.name());
    }
}

}  // namespace console
