#pragma once

#include <string>

#include "engine/assets/preferences.h"

namespace engine::web {

// The preferences document in the browser's local storage, under one key: synchronous, so it is
// written at the very moments the desktop writes its file. A browser that refuses storage
// (private browsing, storage switched off) or has none left says why, in the browser's words.
class BrowserStorage final : public PreferencesDocument {
public:
    static constexpr const char* kKey = "railshapes.preferences";

    std::string name() const override;
    bool Read(std::string& text, std::string& failure) override;
    bool Write(const std::string& text, std::string& failure) override;
    bool SetAside(const std::string& text, std::string& where, std::string& failure) override;
};

}  // namespace engine::web
