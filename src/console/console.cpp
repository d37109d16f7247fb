/*
 * Hosts the console's backend and window on a scene object and forwards static calls to that
 * backend. Awake creates both parts and stores the object as the live console; TearDown undoes
 * this, from OnDestroy or the destructor. State listeners sit in a static event outside the
 * object, so they can subscribe before a console exists and stay subscribed after it is gone.
 */
#include "src/console/console.h"

#include "engine/scene/scene.h"
#include "src/console/console_report.h"

namespace console {

Console* Console::_instance = nullptr;

Console::~Console() {
    TearDown();
}

Console* Console::instance() {
    if (_instance == nullptr) {
        _instance = engine::FindObjectOfType<Console>();
    }
    return _instance;
}

ConsoleBackend* Console::liveBackend() {
    Console* console = instance();
    // A console found in the scene before its Awake has no backend yet, so this gives null and the
    // facade call is dropped, not queued: a command added that early has to be added again.
    return console != nullptr ? console->m_backend.get() : nullptr;
}

engine::Event<bool>& Console::OnStateChanged() {
    static engine::Event<bool> event;
    return event;
}

void Console::AddCommand(const std::string& name, const std::string& description, const void* owner,
                         CommandCallback callback) {
    if (ConsoleBackend* backend = liveBackend()) {
        backend->RegisterCommand(name, owner, std::move(callback), description);
    }
}

void Console::RemoveCommand(const std::string& name, const void* owner) {
    if (ConsoleBackend* backend = liveBackend()) {
        backend->RemoveCommandIfExists(name, owner);
    }
}

void Console::ExecuteLine(const std::string& line) {
    if (ConsoleBackend* backend = liveBackend()) {
        backend->ExecuteLine(line);
    }
}

void Console::WriteLine(const std::string& message) {
    if (ConsoleBackend* backend = liveBackend()) {
        backend->WriteLine(message);
    }
}

void Console::SubscribeStateChanged(const void* owner, std::function<void(bool)> listener) {
    OnStateChanged().Subscribe(owner, std::move(listener));
}

void Console::UnsubscribeStateChanged(const void* owner) {
    OnStateChanged().Unsubscribe(owner);
}

void Console::Awake() {
    _instance = this;
    m_backend = std::make_unique<ConsoleBackend>(consoleOptions.LogHandler, consoleOptions);
    // The window is built on a reference to the backend, which therefore has to exist first.
    m_gui = std::make_unique<ConsoleGui>(*m_backend, consoleOptions);
    // The window's event is relayed to the console's own static one; the object's address is the
    // key that TearDown unsubscribes with.
    ConsoleGui::OnStateChanged().Subscribe(this, [](bool open) { OnStateChanged().Raise(open); });
    RegisterConsoleReport(*m_gui);
}

void Console::Update() {
    if (m_gui) {
        m_gui->Update();
    }
}

void Console::OnGUI() {
    if (m_gui) {
        m_gui->Draw();
    }
}

void Console::OnDestroy() {
    TearDown();
}

void Console::TearDown() {
    // Both OnDestroy and the destructor come here; on the second pass the window is already null
    // and this block is skipped.
    if (m_gui) {
        UnregisterConsoleReport(*m_gui);
        ConsoleGui::OnStateChanged().Unsubscribe(this);
    }
    m_gui.reset();
    m_backend.reset();
    // Another console may have stored itself in its own Awake since then, and its entry must
    // survive this teardown.
    if (_instance == this) {
        _instance = nullptr;
    }
}

}  // namespace console
