/*
 * Builds the canvas, the joystick and the system pipeline that the joystick tests share. A test
 * makes the scene first, changes settings on the joystick behaviour, and then has the pipeline
 * built and initialised, since initialisation is what turns the behaviour into an entity. From
 * then on touches pass from the input context through the joystick group to the game entity, and
 * the event systems carry the results back to the rectangles in the scene. The contexts handed to
 * the pipeline are the state that links these stages.
 */
#pragma once

#include <initializer_list>
#include <memory>

#include <glm/vec2.hpp>

#include "ecs/systems.h"
#include "engine/input/input.h"
#include "engine/runtime/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/input/joystick.h"
#include "src/input/joystick_systems.h"
#include "src/input/touch_detect_systems.h"

namespace joystick_test {

// A 720 x 1280 screen with one canvas at a fixed scale factor, holding a joystick whose own
// rectangle covers the canvas: a 200 x 200 background (radius 100 canvas units) with a handle.
struct JoystickScene {
    explicit JoystickScene(engine::Scene& scene, float scaleFactor = 2.0f) {
        // The screen size is set through a static call and so outlasts this object. Tests that
        // touch the centre at (360, 640) depend on it.
        engine::Screen::SetSize(720, 1280);
        engine::SceneObject& root = scene.CreateObject("Canvas");
        root.AddBehaviour<engine::RectTransform>();
        canvas = &root.AddBehaviour<engine::Canvas>();
        canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        canvas->fixedScaleFactor = scaleFactor;

        engine::SceneObject& stick = scene.CreateObject("Joystick", &root.transform());
        base = &stick.AddBehaviour<engine::RectTransform>();
        base->anchorMin = {0.0f, 0.0f};
        base->anchorMax = {1.0f, 1.0f};
        base->sizeDelta = {0.0f, 0.0f};

        engine::SceneObject& bg = scene.CreateObject("Background", &stick.transform());
        background = &bg.AddBehaviour<engine::RectTransform>();
        // Half of 200 is the radius of 100 canvas units. At scale factor 2 it spans 200 screen
        // pixels, the figure the tests divide finger offsets by.
        background->sizeDelta = {200.0f, 200.0f};
        engine::SceneObject& knob = scene.CreateObject("Handle", &bg.transform());
        handle = &knob.AddBehaviour<engine::RectTransform>();
        handle->sizeDelta = {60.0f, 60.0f};

        joystick = &stick.AddBehaviour<Core::Input::Joystick>();
        joystick->background = background;
        joystick->handle = handle;
    }

    // These pointers own nothing: the scene holds the objects, so they must not be followed once
    // the scene is cleared or the object destroyed.
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* handle = nullptr;
    Core::Input::Joystick* joystick = nullptr;
};

// Touch recording, the joystick module and the game announcements and cleanups behind them.
inline void AddJoystickPipeline(ecs::Systems& systems, Contexts& contexts) {
    // Touch recording stands ahead of the joystick group, which reacts to the input context that
    // it fills.
    systems.Add(std::make_unique<Core::Input::TouchDetectSystems>(contexts.input));
    auto joystick = std::make_unique<Core::Input::JoystickSystems>();
    joystick->Add(std::make_unique<Core::Input::JoystickInitializeSystem>(contexts.game));
    joystick->Add(std::make_unique<Core::Input::JoystickActivateOnGameStartReactSystem>(
        contexts.state, contexts.game));
    joystick->Add(std::make_unique<Core::Input::JoystickTouchBeganReactSystem>(contexts.input,
                                                                               contexts.game));
    joystick->Add(std::make_unique<Core::Input::JoystickTouchMovedReactSystem>(contexts.input,
                                                                               contexts.game));
    joystick->Add(std::make_unique<Core::Input::JoystickTouchEndedReactSystem>(contexts.input,
                                                                               contexts.game));
    // The axis refresh follows the three touch systems, so that the axes are worked out from the
    // input of the same frame.
    joystick->Add(std::make_unique<Core::Input::JoystickRefreshAxisSystem>(contexts.game));
    systems.Add(std::move(joystick));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Add(std::make_unique<InputCleanupSystems>(contexts));
    systems.Add(std::make_unique<StateCleanupSystems>(contexts));
}

}  // namespace joystick_test
