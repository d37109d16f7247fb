/*
 * Keeps the console's named entries, runs input lines against them and collects output lines.
 * ExecuteLine splits a line, looks up its first word in the master registry and hands the whole
 * line to the entry found there; WriteLine stores an output line and then passes it to the
 * listeners. New entries go through AddEntry, which keeps the registry of their kind, the master
 * registry and the trie in step. The constructor builds the colour prefixes before it subscribes
 * to the log, because OnLogMessage puts them in front of messages.
 */
#include "src/console/console_backend.h"

#include "engine/runtime/application.h"
#include "src/console/annotated_entries.h"
#include "src/console/line_split.h"
#include "src/diagnostics/color_tag.h"

namespace console {

namespace {

// Adds the line to the history when the run is over, also when it ends with an exception.
class HistoryRecord {
public:
    // Holds references, not copies, so the history and the line must both outlive the record. In
    // ExecuteLine they do: one is a member, the other the caller's argument.
    HistoryRecord(std::vector<std::string>& history, const std::string& line, int limit)
        : history_(history), line_(line), limit_(limit) {}
    ~HistoryRecord() {
        history_.push_back(line_);
        DropOldest(history_, limit_);
    }
    // A copy would add the same line to the history a second time.
    HistoryRecord(const HistoryRecord&) = delete;
    HistoryRecord& operator=(const HistoryRecord&) = delete;

private:
    std::vector<std::string>& history_;
    const std::string& line_;
    int limit_;
};

}  // namespace

// May write to the console: CVarParameterSplit reports a line without words and lists the words
// beyond the value.
std::vector<std::string> VariableLine::Split(ConsoleBackend& backend, const std::string& line) {
    return backend.CVarParameterSplit(line);
}

// Looks in the variable registry alone, so the name of a command gives false although the master
// registry knows it.
bool VariableLine::IsRegisteredVariable(const ConsoleBackend& backend, std::string_view name) {
    return backend.variableDictionary().ContainsKey(name);
}

ConsoleBackend::ConsoleBackend(bool handleLogs, const ConsoleGuiOptions& options)
    : handleLogs_(handleLogs), historyRows_(options.historyRows) {
    const auto& colors = options.colors;
    commandPrefix_ = diagnostics::ColorTag(colors.command) + "[CMD]: ";
    errorPrefix_ = diagnostics::ColorTag(colors.error) + "[ERR]: ";
    warningPrefix_ = diagnostics::ColorTag(colors.warning) + "[WNG]: ";
    logPrefix_ = diagnostics::ColorTag(colors.log) + "[LOG]: ";
    greyColor_ = diagnostics::ColorTag(colors.suggestionGreyed);

    RegisterCommand("console.list", this,
                    [this](const std::vector<std::string>&) { ListCommands(); });
    RegisterCommand("quit", this,
                    [](const std::vector<std::string>&) { engine::Application::Quit(); });

    ScanAnnotatedEntries(*this);

    // Subscribed last, when the prefixes and registries that a log message may need are complete.
    if (handleLogs_) {
        engine::Log::Subscribe(this);
    }
}

ConsoleBackend::~ConsoleBackend() {
    // The log outlives the console: a destroyed backend must not hear it any more.
    if (handleLogs_) {
        engine::Log::Unsubscribe(this);
    }
}

void ConsoleBackend::WriteLine(std::string line) {
    m_outputHistory.push_back(line);
    droppedOutput_ += DropOldest(m_outputHistory, historyRows_);
    // The listeners get the local copy: one of them may write again and move the history.
    OnWriteLine.Raise(line);
}

void ConsoleBackend::ExecuteLine(const std::string& inputLine) {
    const std::vector<std::string> words = CComParameterSplit(inputLine);
    if (words.empty()) {
        return;
    }
    // Made after the check for words, so a blank line leaves no history, and before the lookup, so
    // an unknown name does. A line that a command runs through ExecuteLine is recorded before the
    // outer one, whose record is still waiting.
    const HistoryRecord record(m_commandHistory, inputLine, historyRows_);
    const auto found = m_masterDictionary.find(words[0]);
    if (found == m_masterDictionary.end()) {
        WriteLine("<color=red>Unrecognised command or variable name: " + words[0] + "</color>");
        return;
    }
    // Held here so that an entry that unregisters itself while running stays alive.
    const std::shared_ptr<Command> command = found->second;
    // The echo comes before the run, so whatever the command writes stands below it.
    WriteLine(commandPrefix_ + inputLine + std::string(diagnostics::kColorTagEnd));
    command->Execute(inputLine);
    // An exception from Execute skips this event, so listeners hear only of runs that came to
    // their end.
    OnExecutedCommand.Raise(inputLine, *command);
}

// A free name gets a new entry. A name that is already a plain command gains one more callback,
// and its first description stays, as helpDescription is not used then.
void ConsoleBackend::RegisterCommand(const std::string& name, const void* owner,
                                     CommandCallback callback, const std::string& helpDescription) {
    if (m_masterDictionary.ContainsKey(name)) {
        const auto command = m_commandDictionary.find(name);
        if (command == m_commandDictionary.end()) {
            // A callback attached to a variable or an annotated entry would never run.
            RefuseName("command", name);
            return;
        }
        command->second->AddCommand(owner, std::move(callback));
        return;
    }
    auto command = std::make_shared<Command>(name, helpDescription, this);
    command->AddCommand(owner, std::move(callback));
    AddEntry(m_commandDictionary, std::move(command));
}

void ConsoleBackend::RemoveCommandIfExists(const std::string& name, const void* owner) {
    const auto command = m_commandDictionary.find(name);
    if (command == m_commandDictionary.end()) {
        return;
    }
    // Takes away this owner's callback only. The entry leaves the registries when no callback is
    // left, so other owners of the same name keep it working.
    command->second->RemoveCommand(owner);
    if (!command->second->hasCallbacks()) {
        RemoveEntry(m_commandDictionary, name);
    }
}

std::vector<std::string> ConsoleBackend::CComParameterSplit(std::string_view text) const {
    return SplitDroppingEmpty(text);
}

std::vector<std::string> ConsoleBackend::CComParameterSplit(std::string_view text,
                                                            int requiredParameters) {
    std::vector<std::string> words = SplitDroppingEmpty(text);
    // Signed, so that the subtraction below cannot wrap round when the text has no words.
    const long count = static_cast<long>(words.size());
    // The name itself is one of the words, hence the + 1. With two required parameters, "add 1"
    // has 2 words where 3 are needed and reports one found; "add 1 2 3 4" has 5, so the last 2 are
    // listed as extra.
    if (count < requiredParameters + 1) {
        WriteLine("Error: not enough parameters for command. Expected " +
                  std::to_string(requiredParameters) + " found " + std::to_string(count - 1));
    } else if (count > requiredParameters + 1) {
        WriteDroppedWords(words, static_cast<std::size_t>(count - (requiredParameters + 1)));
    }
    return words;
}

std::vector<std::string> ConsoleBackend::CVarParameterSplit(std::string_view text) {
    std::vector<std::string> words = SplitDroppingEmpty(text);
    if (words.empty()) {
        WriteLine(
            "Error: not enough parameters to set or display the value of a console "
            "variable.");
    } else if (words.size() > 2) {
        WriteDroppedWords(words, words.size() - 2);
    }
    return words;
}

void ConsoleBackend::WriteDroppedWords(const std::vector<std::string>& words, std::size_t dropped) {
    WriteLine("Warning: " + std::to_string(dropped) + "additional parameters will be dropped:");
    // The extra words are the last ones: with five words and two dropped, words[3] and words[4]
    // are quoted. The count must not exceed the number of words, or the unsigned start index
    // wraps.
    for (std::size_t i = words.size() - dropped; i < words.size(); ++i) {
        WriteLine("\"" + words[i] + "\"");
    }
}

// The list is built in full before anything is written, so no listener runs while the registry is
// being walked. It goes out as a single output line with breaks inside and takes one place in the
// history.
void ConsoleBackend::ListCommands() {
    std::string list;
    for (const auto& [name, command] : m_masterDictionary) {
        list.append(name)
            .append(" - ")
            .append(greyColor_)
            .append(command->description())
            .append(diagnostics::kColorTagEnd)
            .append("\n");
    }
    WriteLine("All Commands : ");
    WriteLine(std::move(list));
}

// Unlike RegisterCommand, this makes no check for a name in use, so the caller must bring a free
// one.
void ConsoleBackend::AddAttributeCommand(std::shared_ptr<Command> command) {
    AddEntry(m_attributeCommandsDictionary, std::move(command));
}

void ConsoleBackend::AddAttributeVariable(std::shared_ptr<Command> variable) {
    AddEntry(m_variableDictionary, std::move(variable));
}

void ConsoleBackend::OnLogMessage(const std::string& message, const std::string& /*stackTrace*/,
                                  engine::LogType type) {
    // Stays null for a log type the switch does not list, and such a message is not shown.
    const std::string* prefix = nullptr;
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            prefix = &errorPrefix_;
            break;
        case engine::LogType::Log:
            prefix = &logPrefix_;
            break;
        case engine::LogType::Warning:
        case engine::LogType::Assert:
            prefix = &warningPrefix_;
            break;
    }
    if (prefix == nullptr) {
        return;
    }
    WriteLine(*prefix + message + std::string(diagnostics::kColorTagEnd));
}

void ConsoleBackend::AddEntry(CommandDictionary& registry, std::shared_ptr<Command> entry) {
    // A reference into the entry itself. The master registry gets its own shared pointer before
    // the entry is moved on, so the name stays valid through the last call.
    const std::string& name = entry->name();
    m_commandsTrie.Add(name, name);
    m_masterDictionary.emplace(name, entry);
    registry.emplace(name, std::move(entry));
}

// The name is taken by value because a caller may pass the one stored in the entry, as
// UnregisterVariable does. Erasing the entry could destroy that string while it is still needed
// for the master registry and the trie.
void ConsoleBackend::RemoveEntry(CommandDictionary& registry, std::string name) {
    registry.erase(name);
    m_masterDictionary.erase(name);
    m_commandsTrie.Remove(name);
}

void ConsoleBackend::RefuseName(std::string_view kind, const std::string& name) const {
    engine::Log::Error("Console " + std::string(kind) + " '" + name +
                       "' was not registered: the name already belongs to another kind of "
                       "console entry.");
}

}  // namespace console
