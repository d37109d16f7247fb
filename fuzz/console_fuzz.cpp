// The developer console on any input: a first byte of 0 runs the rest as one line; otherwise
// the bytes are keys and typed text fed to the open window over a few frames. No crash, and
// the window's state stays sound.
#include <memory>

#include "engine/assets/preferences.h"
#include "engine/gui/gui.h"
#include "engine/gui/headless_gui_backend.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "fuzz/fuzz_support.h"
#include "src/console/console_backend.h"
#include "src/console/console_gui.h"

namespace {

constexpr engine::KeyCode kKeys[] = {
    engine::KeyCode::Return,    engine::KeyCode::Tab,       engine::KeyCode::UpArrow,
    engine::KeyCode::DownArrow, engine::KeyCode::BackQuote, engine::KeyCode::Backspace,
    engine::KeyCode::Delete,    engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow,
    engine::KeyCode::Escape,
};

void Frame(console::ConsoleGui& window) {
    window.Update();
    engine::Gui::RunFrame([&] { window.Draw(); });
    engine::Time::BeginFrame(1.0f / 60.0f, engine::Time::realtimeSinceStartup() + 1.0 / 60.0);
    engine::InputFeed::BeginFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::ScratchFolder();
    static engine::HeadlessGuiBackend gui;
    engine::Gui::SetBackend(&gui);
    engine::Preferences::UseMemory();
    engine::InputFeed::Reset();
    console::ConsoleGuiOptions options;
    auto backend = std::make_unique<console::ConsoleBackend>(true, options);
    auto window = std::make_unique<console::ConsoleGui>(*backend, options);
    const std::string_view text = fuzz::Text(data, size);
    if (!text.empty() && text.front() == '\0') {
        try {
            backend->ExecuteLine(std::string(text.substr(1)));
        } catch (const std::exception&) {
            // a failed line: the window shows it as an error row
        }
    } else {
        engine::InputFeed::KeyDown(engine::KeyCode::BackQuote);
        engine::InputFeed::KeyUp(engine::KeyCode::BackQuote);
        Frame(*window);
        int inFrame = 0;
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < std::size(kKeys)) {
                engine::InputFeed::KeyDown(kKeys[byte]);
                engine::InputFeed::KeyUp(kKeys[byte]);
            } else if (byte == 0x1f) {
                Frame(*window);  // a frame boundary
                inFrame = 0;
            } else {
                engine::InputFeed::Text(std::string(1, c));
            }
            if (++inFrame == 16) {
                Frame(*window);
                inFrame = 0;
            }
        }
        Frame(*window);
    }
    if (window->currentSuggestionIndex() < -1) {
        fuzz::Fail("the suggestion index went below -1");
    }
    window.reset();
    backend.reset();
    engine::Gui::SetBackend(nullptr);
    engine::InputFeed::Reset();
    return 0;
}
