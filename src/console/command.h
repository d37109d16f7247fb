#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/console/text_conversion.h"

namespace console {

class ConsoleBackend;

// A callback of a console command: the words of the line as typed, word 0 being the name.
using CommandCallback = std::function<void(const std::vector<std::string>& words)>;

// Base of every console entry: a name, a description and, for plain commands, the callbacks that
// owners attached (one per owner, called in attach order).
class Command {
public:
    Command(std::string name, std::string description, ConsoleBackend* backend);
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    virtual std::string ToString() const { return m_name; }

    // Calls every attached callback with the line cut at every space (empty words kept);
    // with none attached, says so on the console.
    virtual void Execute(const std::string& line);

    // Throws std::logic_error when the owner has a callback here already; the first one stays.
    void AddCommand(const void* owner, CommandCallback callback);
    // An owner without a callback here changes nothing.
    void RemoveCommand(const void* owner);
    bool hasCallbacks() const { return !m_command.empty(); }

    const std::string& name() const { return m_name; }
    const std::string& description() const { return m_description; }
    ConsoleBackend* backend() const { return m_backend; }

    // The text conversion of the field and property entries: "0"/"1" read as booleans, then the
    // standard conversion. A failure is written to the console and gives no value.
    template <class T>
    std::optional<T> StringToObject(std::string_view value) {
        try {
            return ParseText<T>(value);
        } catch (const ConversionError& error) {
            WriteConversionFailure(error.what());
            return std::nullopt;
        }
    }

protected:
    void WriteLine(std::string line) const;

private:
    struct Attached {
        const void* owner;
        // Shared so that a run can hold on to the callbacks while one of them detaches others.
        std::shared_ptr<const CommandCallback> callback;
    };

    void WriteConversionFailure(std::string_view message) const;

    // The combined callback in attach order, together with the owner that attached each.
    std::vector<Attached> m_command;
    std::string m_name;
    std::string m_description;
    ConsoleBackend* m_backend;
};

}  // namespace console
