/*
 * Plays controller states by keeping a state index and a time in seconds per layer, and writing
 * the sampled scale and colour onto the object. The controller is loaded on first need, Awake
 * selects the default states, Play switches one layer, and Update feeds the frame's time to
 * Advance, which wraps or clamps each layer's time before Apply samples the curves. All layers
 * share one base scale and are applied in index order, so where two drive the same property in an
 * Advance the higher index wins.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// currentStateName returns a reference to this, so it has to outlive the call.
const std::string kNoState;

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller_ = std::move(value);
    // Counts as loaded even when `value` is null, so EnsureController does not fall back to the
    // asset. The layers are emptied because their state indices belong to the old controller;
    // nothing plays until Awake or Play fills them again.
    loadTried_ = true;
    layers_.clear();
}

bool Animator::EnsureController() const {
    if (!loadTried_) {
        // Set before the attempt, so a failed load is logged once and not repeated by later
        // queries.
        loadTried_ = true;
        if (!controller.empty()) {
            std::string error;
            controller_ = AnimatorController::Load(controller, error);
            if (!controller_) {
                Log::Error("Animator on \"" + name() + "\": controller " + error +
                           "; it plays nothing");
            }
        }
    }
    return controller_ != nullptr;
}

int Animator::layerCount() const {
    return EnsureController() ? static_cast<int>(controller_->layers.size()) : 0;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= layerCount()) {
        return false;
    }
    return controller_->layers[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
}

void Animator::Awake() {
    if (!EnsureController()) {
        return;
    }
    // The default states are only selected here; nothing is written to the object until the curves
    // are applied in Advance.
    layers_.assign(controller_->layers.size(), LayerState{});
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        if (!layer.defaultState.empty()) {
            layers_[l].state = layer.FindState(layer.defaultState);
        }
    }
    baseScale_ = transform().localScale();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int count = layerCount();
    if (layer < 0) {
        for (int l = 0; l < count; ++l) {
            if (HasState(l, stateName)) {
                layer = l;
                break;
            }
        }
    }
    if (layer < 0 || !HasState(layer, stateName)) {
        Log::Warning("Animator on \"" + name() + "\": no state \"" + std::string(stateName) + "\"" +
                     (layer < 0 ? "" : " on layer " + std::to_string(layer)) +
                     "; nothing is played");
        return;
    }
    // The sizes differ when Awake has not filled the list or SetController emptied it. Added
    // entries have state -1, so the other layers stay idle.
    if (layers_.size() != static_cast<std::size_t>(count)) {
        layers_.resize(static_cast<std::size_t>(count));
    }
    const AnimatorLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
    LayerState& current = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState* previous =
        current.state >= 0 ? &data.states[static_cast<std::size_t>(current.state)] : nullptr;
    // The curves scale what the object had before any scaling state touched it.
    if (previous == nullptr || previous->scale.empty()) {
        // A switch between two scaling states keeps the old base. If a curve stood at 1.4 over a
        // base of 1, reading the object then would make 1.4 the new base, and the scale would grow
        // with each such restart.
        baseScale_ = transform().localScale();
    }
    current.state = data.FindState(stateName);
    const float length = data.states[static_cast<std::size_t>(current.state)].length;
    // A normalized time of 0.5 in a state of length 0.6 starts at 0.3 seconds.
    current.time = std::clamp(normalizedTime, 0.0f, 1.0f) * length;
    ++playCount_;
    Apply(layer);
}

const std::string& Animator::currentStateName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size() || !controller_) {
        return kNoState;
    }
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    if (state < 0) {
        return kNoState;
    }
    return controller_->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(state)]
        .name;
}

float Animator::stateTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return 0.0f;
    }
    return layers_[static_cast<std::size_t>(layer)].time;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size() || !controller_) {
        return 0.0f;
    }
    const LayerState& current = layers_[static_cast<std::size_t>(layer)];
    if (current.state < 0) {
        return 0.0f;
    }
    const float length = controller_->layers[static_cast<std::size_t>(layer)]
                             .states[static_cast<std::size_t>(current.state)]
                             .length;
    // A zero-length state has nothing to divide by and counts as finished.
    return length > 0.0f ? current.time / length : 1.0f;
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::Advance(float deltaTime) {
    // The negated comparison turns away NaN along with negative steps.
    if (!controller_ || !(deltaTime >= 0.0f)) {
        return;
    }
    for (std::size_t l = 0; l < layers_.size() && l < controller_->layers.size(); ++l) {
        LayerState& current = layers_[l];
        if (current.state < 0) {
            continue;
        }
        const AnimatorState& state =
            controller_->layers[l].states[static_cast<std::size_t>(current.state)];
        current.time += deltaTime;
        // The length check keeps fmod from a zero divisor, which would give NaN. With length 0.6,
        // a loop at 0.5 advanced by 0.2 wraps to about 0.1, while a state that does not loop stays
        // at 0.6.
        if (state.loop && state.length > 0.0f) {
            current.time = std::fmod(current.time, state.length);
        } else {
            current.time = std::min(current.time, state.length);
        }
        Apply(static_cast<int>(l));
    }
}

void Animator::Apply(int layer) {
    const LayerState& current = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& state = controller_->layers[static_cast<std::size_t>(layer)]
                                     .states[static_cast<std::size_t>(current.state)];
    if (!state.scale.empty()) {
        // Multiplies the stored base and not the current scale, so repeated calls do not compound.
        transform().localScale(baseScale_ * state.ScaleAt(current.time));
    }
    if (!state.color.empty()) {
        const Color color = state.ColorAt(current.time);
        if (auto* mesh = GetBehaviour<MeshRenderer>()) {
            mesh->color = color;
        }
        if (auto* sprite = GetBehaviour<SpriteRenderer>()) {
            sprite->color = color;
        }
    }
}

}  // namespace engine
