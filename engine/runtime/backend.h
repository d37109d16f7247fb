#pragma once

#include <vector>

namespace engine {

class InputSource;

// What runs the frames: the headless backend (engine/headless) or a window (engine/desktop). A
// backend owns the platform side (clock, window, events, drawing) and runs each frame through
// PlayerLoop::RunFrame, so every backend steps the scene the same way. The program picks one in
// app/backend_choice.cpp.
class Backend {
public:
    virtual ~Backend() = default;

    // Runs frames until `maxFrames` have run (a negative count: no limit) or Application::Quit
    // was called; returns how many frames this call ran.
    virtual int Run(int maxFrames) = 0;
    virtual void RunFrame() = 0;
    virtual int framesRun() const = 0;
    // Deterministic: fixed frame time, no window, no devices.
    virtual bool headless() const = 0;

    // A further source of each frame's input (a built-in player), fed after the backend's own
    // sources. It must outlive the frames it is fed in.
    void AddInputSource(InputSource* source) { extraInputs_.push_back(source); }

protected:
    std::vector<InputSource*> extraInputs_;
};

}  // namespace engine
