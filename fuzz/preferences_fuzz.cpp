// The preferences loader on any file: it never throws or crashes, and whatever it kept survives
// a save and a reload unchanged.
#include "engine/assets/preferences.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = fuzz::ScratchFolder() / "prefs";
    std::error_code ec;
    fs::remove_all(folder, ec);
    const fs::path file = folder / "prefs.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));

    engine::PreferencesStore store(file);
    if (!store.persistent()) {
        return 0;
    }
    const nlohmann::json kept = store.values();
    store.Save();
    engine::PreferencesStore again(file);
    if (again.values() != kept) {
        fuzz::Fail("a saved and reloaded store differs from the one saved");
    }
    // The same text of a known key reads back through the typed getters without throwing.
    for (const auto& [key, value] : kept.items()) {
        (void)again.GetInt(key, 0);
        (void)again.GetFloat(key, 0.0f);
        (void)again.GetString(key, "");
    }
    return 0;
}
