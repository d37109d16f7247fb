/*
 * Builds the joystick entity from the scene's Joystick and turns touches into its input, positions
 * and axes. The initialize system finds the joystick in its constructor and fills the entity in
 * Initialize; the arrival of the Game state activates it. The touch systems then react to phases
 * 0, 1 and 3 for began, moved and ended, and each input they write makes JoystickRefreshAxisSystem
 * derive the axes and the direction. All of them meet in that one entity, and began and moved do
 * nothing until it is both set up and active.
 */
#include "src/input/joystick_systems.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "ecs/added_trigger.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "generated/input_context.h"
#include "generated/input_matcher.h"
#include "generated/state_context.h"
#include "generated/state_matcher.h"
#include "src/input/joystick.h"
#include "src/input/joystick_tools.h"
#include "src/ui/ui_camera.h"

namespace Core::Input {

namespace {

// The joystick entity once it is set up (the touch systems need its parts).
GameEntity* ReadyJoystick(GameContext& game) {
    GameEntity* joystick = game.joystickEntity();
    // These components stand for the full set, which Initialize adds in one go. A destroyed
    // joystick takes its background off the entity, so the test also fails after that.
    if (joystick == nullptr || !joystick->hasJoystickHandleRange() ||
        !joystick->hasJoystickBackground() || !joystick->hasJoystickBaseRect() ||
        joystick->joystickBackground()->value == nullptr ||
        joystick->joystickBaseRect()->value == nullptr) {
        return nullptr;
    }
    return joystick;
}

// The camera of the scene's UI camera object; none when the scene has no UI camera (UI space is
// screen space, so the conversions need none).
engine::Camera* UiCamera() {
    if (auto* uiCamera = engine::FindObjectOfType<Common::UICamera>()) {
        return uiCamera->GetCamera();
    }
    return nullptr;
}

// Per axis a / b, with an axis of no extent giving 0 rather than an infinite input.
glm::vec2 DivideOrZero(glm::vec2 a, glm::vec2 b) {
    // For example, (10, 5) by (20, 0) gives (0.5, 0).
    return glm::vec2(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f);
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

JoystickInitializeSystem::JoystickInitializeSystem(GameContext& gameContext)
    : gameContext_(gameContext) {
    // The constructor only finds and marks the joystick; its values follow in Initialize. A
    // missing, inactive or incomplete joystick returns before joystick_ is set, and Initialize
    // then does nothing.
    Joystick* found = engine::FindObjectOfType<Joystick>();
    if (found == nullptr || !found->sceneObject().activeInHierarchy()) {
        return;
    }
    if (found->background == nullptr || found->handle == nullptr) {
        // When both parts are missing, the message names the background alone.
        engine::Log::Warning("Joystick on \"" + found->sceneObject().name() + "\" has no " +
                             (found->background == nullptr ? "background" : "handle") +
                             "; the joystick is left out.");
        return;
    }
    joystick_ = found;
    gameContext_.isStaticJoystick(true);
}

void JoystickInitializeSystem::Initialize() {
    GameEntity* entity = gameContext_.joystickEntity();
    if (entity == nullptr || joystick_ == nullptr) {
        return;
    }
    Joystick& j = *joystick_;
    // Exactly one of the two type flags is set, both being derived from the same field.
    entity->isJoystickFloatingType(!j.IsDynamic());
    entity->isJoystickDynamicType(j.IsDynamic());
    // Read through the properties, so the entity receives corrected values: a dead zone written as
    // 1.7 arrives as 1. They are copies, and later changes to the fields do not reach the entity.
    entity->AddJoystickHandleRange(j.HandleRange());
    entity->AddJoystickDeadZone(j.DeadZone());
    entity->AddJoystickMoveThreshold(j.MoveThreshold());
    entity->AddJoystickBaseRect(j.GetBehaviour<engine::RectTransform>());
    // May be null when no parent has a canvas; the moved system then uses a scale of 1.
    entity->AddJoystickCanvas(j.sceneObject().GetBehaviourInParent<engine::Canvas>());
    entity->AddJoystickBackground(j.Background());
    entity->AddJoystickHandle(j.Handle());
    entity->AddJoystickInput(glm::vec2(0.0f, 0.0f));
    // Not (0, 0): the handle is hidden until the first touch puts it there.
    entity->AddJoystickHandleAnchoredPosition(glm::vec2(1.0f, 1.0f));
    entity->AddJoystickAxisOptions(j.AxisOptions());
    entity->AddJoystickSnapX(j.SnapX());
    entity->AddJoystickSnapY(j.SnapY());
    entity->AddJoystickBackgroundSetActive(false);
    entity->AddJoystickHandleSetActive(false);
    // Starting values only: JoystickRefreshAxisSystem replaces both axes and the direction
    // whenever it handles an input.
    entity->AddJoystickHorizontalAxis(0.5f);
    entity->AddJoystickVerticalAxis(0.5f);
    entity->AddJoystickDirection(glm::vec2(0.0f, 0.0f));
    entity->AddJoystickCamera(UiCamera());

    // Init comes before the listeners are added, so the parts are centred before a position can
    // reach the callbacks.
    j.Init(entity);
    entity->AddJoystickHandleAnchoredPositionListener(
        static_cast<IJoystickHandleAnchoredPositionListener*>(&j));
    entity->AddJoystickBackgroundAnchoredPositionListener(
        static_cast<IJoystickBackgroundAnchoredPositionListener*>(&j));
    entity->AddJoystickHandleSetActiveListener(static_cast<IJoystickHandleSetActiveListener*>(&j));
    entity->AddJoystickBackgroundSetActiveListener(
        static_cast<IJoystickBackgroundSetActiveListener*>(&j));
}

// ---- activation ------------------------------------------------------------------------------

JoystickActivateOnGameStartReactSystem::JoystickActivateOnGameStartReactSystem(
    StateContext& stateContext, GameContext& gameContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), gameContext_(gameContext) {}

std::unique_ptr<ecs::Collector> JoystickActivateOnGameStartReactSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Game());
}

void JoystickActivateOnGameStartReactSystem::Execute(std::vector<StateEntity*>&) {
    // The state entities are ignored, since the arrival of Game is all that matters. Without a
    // joystick there is nothing to activate.
    if (GameEntity* joystick = gameContext_.joystickEntity()) {
        joystick->isJoystickActive(true);
    }
}

// ---- touches ---------------------------------------------------------------------------------

JoystickTouchReactSystem::JoystickTouchReactSystem(InputContext& inputContext,
                                                   GameContext& gameContext,
                                                   const ecs::Matcher& trigger, int phase)
    : ecs::ReactiveSystem<InputEntity>(inputContext),
      gameContext_(gameContext),
      trigger_(trigger),
      phase_(phase) {}

std::unique_ptr<ecs::Collector> JoystickTouchReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, trigger_);
}

bool JoystickTouchReactSystem::Filter(InputEntity& entity) {
    // The phase is read again when the system runs, so a touch collected in one phase that has
    // since gone on to another is dropped here.
    return entity.hasTouchPhase() && entity.touchPhase()->value == phase_;
}

// ---- touch began -----------------------------------------------------------------------------

JoystickTouchBeganReactSystem::JoystickTouchBeganReactSystem(InputContext& inputContext,
                                                             GameContext& gameContext)
    : JoystickTouchReactSystem(inputContext, gameContext, InputMatcher::TouchPhase(), 0) {}

bool JoystickTouchBeganReactSystem::Filter(InputEntity& entity) {
    // Execute reads the down position without a test, so a touch that lacks one must be stopped
    // here.
    return JoystickTouchReactSystem::Filter(entity) && entity.hasTouchDownPosition();
}

void JoystickTouchBeganReactSystem::Execute(std::vector<InputEntity*>& entities) {
    GameEntity* joystick = ReadyJoystick(gameContext_);
    if (joystick == nullptr || !joystick->isJoystickActive()) {
        return;
    }
    for (InputEntity* touch : entities) {
        // The screen point is converted into an anchored position for the background, which places
        // the stick where the touch began instead of at a fixed spot.
        const glm::vec2 p = JoystickTools::ScreenPointToAnchoredPosition(
            touch->touchDownPosition()->value, *joystick->joystickBaseRect()->value,
            joystick->hasJoystickCamera() ? joystick->joystickCamera()->value : nullptr,
            *joystick->joystickBackground()->value);
        // A new touch starts from rest: the input stays zero until a move is handled, and the
        // handle sits at the background's centre.
        joystick->ReplaceJoystickInput(glm::vec2(0.0f, 0.0f));
        joystick->ReplaceJoystickBackgroundAnchoredPosition(p);
        joystick->ReplaceJoystickBackgroundSetActive(true);
        joystick->ReplaceJoystickHandleSetActive(true);
        joystick->ReplaceJoystickHandleAnchoredPosition(glm::vec2(0.0f, 0.0f));
        break;  // one touch at a time
    }
}

// ---- touch moved -----------------------------------------------------------------------------

JoystickTouchMovedReactSystem::JoystickTouchMovedReactSystem(InputContext& inputContext,
                                                             GameContext& gameContext)
    : JoystickTouchReactSystem(inputContext, gameContext, InputMatcher::TouchMovePosition(), 1) {}

void JoystickTouchMovedReactSystem::Execute(std::vector<InputEntity*>& entities) {
    GameEntity* joystick = ReadyJoystick(gameContext_);
    if (joystick == nullptr || !joystick->isJoystickActive()) {
        return;
    }
    for (InputEntity* touch : entities) {
        engine::RectTransform& background = *joystick->joystickBackground()->value;
        const engine::Camera* camera =
            joystick->hasJoystickCamera() ? joystick->joystickCamera()->value : nullptr;
        const glm::vec2 m = touch->touchMovePosition()->value;
        // Init centred the pivot, so this is the middle of the background on the screen. It is
        // read from the rectangle's present place, so a dynamic stick that has been shifted is
        // measured from where it now stands.
        const glm::vec2 c = engine::RectTransformUtility::WorldToScreenPoint(
            camera, glm::vec3(background.worldPosition(), 0.0f));
        const glm::vec2 r = background.size() * 0.5f;
        const engine::Canvas* canvas =
            joystick->hasJoystickCanvas() ? joystick->joystickCanvas()->value : nullptr;
        const float k = canvas != nullptr ? canvas->scaleFactor() : 1.0f;

        // The half size is in canvas units and k scales it to screen pixels, so 1 means the edge
        // of the background. With a half width of 100, a scale of 2 and a finger 100 pixels to the
        // right of the centre, input.x is 100 / 200 = 0.5.
        glm::vec2 input = DivideOrZero(m - c, k * r);
        JoystickTools::FormatInput(joystick->joystickAxisOptions()->value, input);
        // Taken after FormatInput, so that length and direction describe the vector the axis
        // option has been applied to.
        const float magnitude = glm::length(input);
        // A finger exactly on the centre has no direction; dividing by the zero length would give
        // NaN.
        const glm::vec2 normalized = magnitude > 0.0f ? input / magnitude : glm::vec2(0.0f);

        if (joystick->isJoystickDynamicType()) {
            const float t = joystick->joystickMoveThreshold()->value;
            // The background follows the finger by the excess over the threshold. With a threshold
            // of 1, a magnitude of 1.5 straight to the right and a half width of 100, it moves 100
            // * 0.5 = 50 units. The input of this move was measured before the shift, which counts
            // from the next move on.
            if (t < magnitude) {
                // Moved directly: JoystickBackgroundAnchoredPosition keeps where the touch began.
                background.anchoredPosition += glm::vec2(r.x * (normalized.x * (magnitude - t)),
                                                         r.y * (normalized.y * (magnitude - t)));
            }
        }
        // The input as it stands after this call is both published and used to place the handle,
        // so what is drawn agrees with what is reported.
        JoystickTools::HandleInput(magnitude, normalized, joystick->joystickDeadZone()->value,
                                   input);
        const float range = joystick->joystickHandleRange()->value;
        joystick->ReplaceJoystickInput(input);
        // The handle travels the input times the half size, scaled by the range: input (0.5, 0), a
        // half size of 100 and a range of 1 put it at (50, 0), and a range of 0.5 at (25, 0).
        joystick->ReplaceJoystickHandleAnchoredPosition(
            glm::vec2(range * (r.x * input.x), range * (r.y * input.y)));
        break;  // one touch at a time
    }
}

// ---- touch ended -----------------------------------------------------------------------------

JoystickTouchEndedReactSystem::JoystickTouchEndedReactSystem(InputContext& inputContext,
                                                             GameContext& gameContext)
    : JoystickTouchReactSystem(inputContext, gameContext, InputMatcher::TouchPhase(), 3) {}

void JoystickTouchEndedReactSystem::Execute(std::vector<InputEntity*>&) {
    // Unlike the other touch systems, this one asks neither for the parts nor for the active flag,
    // so a stick on the screen is hidden even if it was deactivated during the touch.
    GameEntity* joystick = gameContext_.joystickEntity();
    if (joystick == nullptr) {
        return;
    }
    joystick->ReplaceJoystickBackgroundSetActive(false);
    joystick->ReplaceJoystickHandleSetActive(false);
    // Writing the zero input also triggers the axis refresh, so without snapping the axes and the
    // direction return to zero as well.
    joystick->ReplaceJoystickInput(glm::vec2(0.0f, 0.0f));
    joystick->ReplaceJoystickHandleAnchoredPosition(glm::vec2(0.0f, 0.0f));
}

// ---- axes ------------------------------------------------------------------------------------

JoystickRefreshAxisSystem::JoystickRefreshAxisSystem(GameContext& gameContext)
    : ecs::ReactiveSystem<GameEntity>(gameContext) {}

std::unique_ptr<ecs::Collector> JoystickRefreshAxisSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, GameMatcher::JoystickInput());
}

bool JoystickRefreshAxisSystem::Filter(GameEntity& entity) {
    // Tested again at execution because the component or the joystick mark may have been removed
    // since the entity was collected.
    return entity.isStaticJoystick() && entity.hasJoystickInput();
}

void JoystickRefreshAxisSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* joystick : entities) {
        const glm::vec2 input = joystick->joystickInput()->value;
        // Missing settings have defaults: both axes are used and neither is snapped.
        const AxisOptions axisOptions = joystick->hasJoystickAxisOptions()
                                            ? joystick->joystickAxisOptions()->value
                                            : AxisOptions::Both;
        const bool snapX = joystick->hasJoystickSnapX() && joystick->joystickSnapX()->value;
        const bool snapY = joystick->hasJoystickSnapY() && joystick->joystickSnapY()->value;
        // Each axis is snapped on its own, but SnapFloat also receives the whole input vector.
        // Without snapping the values pass unchanged: input (0.3, -0.7) gives the axes 0.3 and
        // -0.7.
        const float h =
            snapX ? JoystickTools::SnapFloat(input.x, input, axisOptions, AxisOptions::Horizontal)
                  : input.x;
        const float v =
            snapY ? JoystickTools::SnapFloat(input.y, input, axisOptions, AxisOptions::Vertical)
                  : input.y;
        joystick->ReplaceJoystickHorizontalAxis(h);
        joystick->ReplaceJoystickVerticalAxis(v);
        // Built from the two axis results and not from the raw input, so the direction includes
        // any snapping.
        joystick->ReplaceJoystickDirection(glm::vec2(h, v));
    }
}

}  // namespace Core::Input
