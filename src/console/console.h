#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/event.h"
#include "engine/scene/behaviour.h"
#include "src/console/console_backend.h"
#include "src/console/console_gui.h"

namespace console {

// The scene object that hosts the developer console, and the static facade through which the
// rest of the program reaches it. Every facade call does nothing while no live console exists.
class Console final : public engine::Behaviour {
public:
    ConsoleGui::Options consoleOptions;

    ~Console() override;

    // The live console: the stored one, or else the first found in the scene (then stored).
    static Console* instance();

    static void AddCommand(const std::string& name, const std::string& description,
                           const void* owner, CommandCallback callback);
    static void RemoveCommand(const std::string& name, const void* owner);
    template <class T>
    static void AddVariable(const std::string& name, const std::string& description,
                            typename Variable<T>::Setter setter, const void* owner) {
        if (ConsoleBackend* backend = liveBackend()) {
            backend->RegisterVariable<T>(std::move(setter), owner, name, description);
        }
    }
    template <class T>
    static void RemoveVariable(const std::string& name, const void* owner) {
        if (ConsoleBackend* backend = liveBackend()) {
            backend->UnregisterVariable<T>(name, owner);
        }
    }
    static void ExecuteLine(const std::string& line);
    static void WriteLine(const std::string& message);

    // Raised with true when the console window opens and false when it closes.
    static void SubscribeStateChanged(const void* owner, std::function<void(bool)> listener);
    static void UnsubscribeStateChanged(const void* owner);

    ConsoleBackend* backend() const { return m_backend.get(); }
    ConsoleGui* gui() const { return m_gui.get(); }

    // The window's message rows, oldest first, as [{"message": ..., "count": ...}].
    static constexpr const char* kReportSection = "console";

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    static ConsoleBackend* liveBackend();
    static engine::Event<bool>& OnStateChanged();
    void TearDown();

    static Console* _instance;
    // The window goes before the backend it is registered with.
    std::unique_ptr<ConsoleBackend> m_backend;
    std::unique_ptr<ConsoleGui> m_gui;
};

}  // namespace console
