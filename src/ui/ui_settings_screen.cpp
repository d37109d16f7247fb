/*
 * A request entity entering the input group opens the screen. The stored sound and music switches
 * are written into the labels on opening and again on each update.
 */
#include "src/ui/ui_settings_screen.h"

#include "engine/ui/ui_text.h"
#include "generated/contexts.h"
#include "src/audio/settings/audio_settings.h"

namespace UI {

namespace {

void Label(engine::Text* text, const char* what, bool on) {
    if (text == nullptr) {
        return;
    }
    const char* wanted = on ? "On" : "Off";
    const std::string line = std::string(what) + ": " + wanted;
    // This runs on every update, so the text is set only when it differs, as when "Sound: On"
    // becomes "Sound: Off".
    if (text->text() != line) {
        text->text(line);
    }
}

}  // namespace

UISettingsScreen::~UISettingsScreen() {
    UnregisterListeners();
}

void UISettingsScreen::Init(ecs::Entity* iEntity) {
    UIScreen::Init(iEntity);
    requests_ = &Contexts::sharedInstance().input.GetGroup(InputMatcher::ButtonOpenSettings());
    requests_->AddListener(this);
}

void UISettingsScreen::UnregisterListeners() {
    // Both OnDestroy and the destructor come here; the nulled group makes the second call do
    // nothing.
    if (requests_ != nullptr) {
        requests_->RemoveListener(this);
        requests_ = nullptr;
    }
}

void UISettingsScreen::Open() {
    UIScreen::Open();
    ShowSwitches();
}

void UISettingsScreen::Update() {
    // A switch is turned in the pipeline, after the tap that asked for it: the label follows
    // on the next frame.
    ShowSwitches();
}

void UISettingsScreen::ShowSwitches() {
    Label(soundLabel, "Sound", Core::Audio::AudioSettings::sound());
    Label(musicLabel, "Music", Core::Audio::AudioSettings::music());
}

}  // namespace UI
