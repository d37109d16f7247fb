// The input script parser on any text, then a few headless frames of what it accepted on a
// small scene with a GUI behaviour: no crash, no hang.
#include "engine/gui/gui.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_support.h"

namespace {

class TextBox : public engine::Behaviour {
protected:
    void OnGUI() override {
        engine::Gui::TextField(engine::Rect{0, 0, 200, 30}, text_);
        if (text_.size() > 4096) {
            text_.clear();
        }
    }

private:
    std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::ScratchFolder();
    engine::InputScript script;
    std::string error;
    if (!engine::InputScript::Parse(fuzz::Text(data, size), "fuzz", script, error)) {
        return 0;
    }
    // Long waits would only spend the fuzzer's time.
    for (engine::ScriptCommand& command : script.commands) {
        if (command.op == engine::ScriptCommand::Op::Wait && command.frames > 3) {
            command.frames = 3;
        }
        if (command.op == engine::ScriptCommand::Op::Screenshot) {
            command.op = engine::ScriptCommand::Op::Wait;
            command.frames = 0;
        }
    }
    engine::InputFeed::Reset();
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        scene.CreateObject("box").AddBehaviour<TextBox>();
        engine::HeadlessBackend backend(scene, std::move(script));
        backend.Run(8);
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
    }
    engine::InputFeed::Reset();
    return 0;
}
