/*
 * Runs the callbacks that owners attach to a named console entry and passes its messages to the
 * backend. Each callback is stored beside its owner's address, which serves only as a key: it is
 * compared when attaching and detaching, never dereferenced.
 */
#include "src/console/command.h"

#include <stdexcept>

#include "src/console/console_backend.h"
#include "src/console/line_split.h"

namespace console {

Command::Command(std::string name, std::string description, ConsoleBackend* backend)
    : m_name(std::move(name)), m_description(std::move(description)), m_backend(backend) {}

void Command::Execute(const std::string& line) {
    if (m_command.empty()) {
        WriteLine("Missing target method for command: " + line);
        return;
    }
    // The line is not trimmed here, so "say hi " reaches the callbacks as three words, the last
    // one empty.
    const std::vector<std::string> words = SplitKeepingEmpty(line);
    // A callback may detach callbacks (its own too) while the run goes on: run the ones that
    // were attached when the line arrived.
    std::vector<std::shared_ptr<const CommandCallback>> callbacks;
    callbacks.reserve(m_command.size());
    for (const Attached& attached : m_command) {
        callbacks.push_back(attached.callback);
    }
    // A callback detached by an earlier one in this run is still called, so whatever it captures
    // has to outlive the run.
    for (const auto& callback : callbacks) {
        (*callback)(words);
    }
}

void Command::AddCommand(const void* owner, CommandCallback callback) {
    // The search comes before the insertion, so a throw leaves the list as it was.
    for (const Attached& attached : m_command) {
        if (attached.owner == owner) {
            throw std::logic_error("Console command '" + m_name +
                                   "' already has a callback from this owner; the first one "
                                   "stays attached.");
        }
    }
    m_command.push_back(
        Attached{owner, std::make_shared<const CommandCallback>(std::move(callback))});
}

void Command::RemoveCommand(const void* owner) {
    std::erase_if(m_command, [owner](const Attached& attached) { return attached.owner == owner; });
}

void Command::WriteLine(std::string line) const {
    // A null backend is accepted; the entry then works without output.
    if (m_backend != nullptr) {
        m_backend->WriteLine(std::move(line));
    }
}

void Command::WriteConversionFailure(std::string_view message) const {
    WriteLine("command/variable | " + m_name + " : " + std::string(message));
}

}  // namespace console
