// The stored player record on any text: the start always reaches the main menu, the record that
// is saved afterwards reads back as four integers, and a text that could not be read is kept.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/preferences.h"
#include "fuzz/fuzz_support.h"
#include "tests/flow/flow_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::ScratchFolder();  // quiets the log
    const std::string text(fuzz::Text(data, size));
    engine::Preferences::UseMemory();
    engine::Preferences::SetString("playerData", text);
    if (engine::Preferences::GetString("playerData", "") != text) {
        return 0;  // not UTF-8: the store refuses it, as it would on disk
    }
    {
        flowtest::FlowPipeline game;
        game.Frame();
        if (game.transitions.seen != std::vector<std::string>{"MainMenu"}) {
            fuzz::Fail("the start did not reach the main menu");
        }
        game.Frame();
    }
    const std::string stored = engine::Preferences::GetString("playerData", "");
    const auto record = nlohmann::json::parse(stored, nullptr, false);
    if (!record.is_object()) {
        fuzz::Fail("the record left in the store does not read back");
    }
    if (stored != text) {
        // Only the failed-load path saves at start, and only after keeping an unreadable text.
        const bool kept =
            text.empty() || engine::Preferences::GetString("playerData.corrupt", "") == text;
        if (!kept || record.size() != 4) {
            fuzz::Fail("the stored text was replaced without being kept");
        }
    }
    return 0;
}
