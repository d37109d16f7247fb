#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/animator_controller.h"
#include "engine/render/live_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Plays the states of an animation controller asset (animator_controller.h) on its object:
// one current state per layer, advanced by the frame's scaled time. A layer starts in its
// default state (none when it names none). States without curves change nothing.
//
// File fields: "controller" (the controller's asset path). A controller that cannot be read is
// named in the log once; the animator then has no layers and plays nothing.
class Animator : public Behaviour, public LiveList<Animator> {
public:
    std::string controller;

    // Uses a controller made elsewhere (tests, tools) instead of the asset.
    void SetController(std::shared_ptr<const AnimatorController> value);

    int layerCount() const;
    bool HasState(int layer, std::string_view stateName) const;
    // Starts `stateName` on `layer` at `normalizedTime` (0 = its beginning, 1 = its end). With
    // layer -1 the first layer that has such a state plays it. An unknown state or layer
    // changes nothing and writes a warning to the log.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // The current state of a layer ("" for none), its time in seconds and as a fraction.
    const std::string& currentStateName(int layer = 0) const;
    float stateTime(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    // How many times Play started a state, for records and tests.
    int playCount() const { return playCount_; }

    // Advances every layer by `deltaTime` and applies the curves (Update does it each frame).
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.0f;
    };
    bool EnsureController() const;
    void Apply(int layer);

    mutable std::shared_ptr<const AnimatorController> controller_;
    mutable bool loadTried_ = false;
    std::vector<LayerState> layers_;
    glm::vec3 baseScale_{1.0f};
    int playCount_ = 0;
};

}  // namespace engine
