/*
 * Presses buttons by name through a direct call, from a process-wide list of raw pointers in
 * registration order. A button must be unregistered before it is destroyed.
 */
#include "engine/ui_button_registry.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    IPressableButton* button;
};

std::vector<Entry>& Entries() {
    // Built on the first call, so registering during static initialisation finds it ready.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void UiButtonRegistry::Register(std::string_view componentName, IPressableButton* button) {
    if (button == nullptr)
        return;
    // Keeps one entry per button; registering again renames it and moves it to the end.
    Unregister(button);
    Entries().push_back({std::string(componentName), button});
}

void UiButtonRegistry::Unregister(IPressableButton* button) {
    std::erase_if(Entries(), [button](const Entry& e) { return e.button == button; });
}

bool UiButtonRegistry::Press(std::string_view componentName) {
    // Copied out first: a press may register or unregister buttons.
    IPressableButton* target = nullptr;
    for (const Entry& e : Entries()) {
        // A button that cannot be pressed is passed over, so a later one of the same name gets the
        // press.
        if (e.name == componentName && e.button->canBePressed()) {
            target = e.button;
            break;
        }
    }
    if (target == nullptr)
        return false;
    target->Press();
    return true;
}

bool UiButtonRegistry::IsRegistered(std::string_view componentName) {
    for (const Entry& e : Entries()) {
        if (e.name == componentName)
            return true;
    }
    return false;
}

void UiButtonRegistry::Clear() {
    Entries().clear();
}

}  // namespace engine
