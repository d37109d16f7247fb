#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

class Shape;
namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Core::GameLevels {

struct LevelReading;

// A piece the camera must show whole: a ball around a joint as large as the area in which a
// press hits the shape that may stand there.
struct FramedBall {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// The world radius within which a press hits the shape: its collider (a sphere, or the smaller
// half-side of a box) scaled by the shape's world scale; 0 without a collider.
float PressableRadius(const Shape& shape);

// What of a level the camera must show: every joint, each with the largest pressable radius of
// the level's shapes around it (any shape may come to stand on any joint).
std::vector<FramedBall> FramedPieces(const LevelReading& reading);

// Moves a perspective camera, keeping its rotation and field of view, to where the balls are as
// large as `area` (screen pixels, origin bottom-left) lets them be, centred in it, but no larger
// than `largest` pixels across (the farthest ball, measured as ScreenDiameter does; 0: no
// bound), so that a level of a few pieces does not blow up to fill the area. Leaves the camera
// as it is and returns false when there is nothing to frame, the area is empty or the camera is
// orthographic.
bool FrameCamera(engine::Camera& camera, const std::vector<FramedBall>& balls,
                 const engine::Rect& area, float largest = 0.0f);

// How large the ball looks through the camera: the smaller of its width and height in pixels.
float ScreenDiameter(const engine::Camera& camera, const FramedBall& ball);

// On the game camera: frames each level as it is built, and again when the screen changes size,
// into the play area, the part of the screen that the game screen's panels leave free.
//
// The tip line's panel shows only in some levels (the first level's gesture, the first that can
// be lost, a hint that finds no way): from the moment it shows, it counts as a bottom panel and
// the level is framed again above it, and it keeps counting until the next level is built, so
// the board does not jump back when the tip goes.
class LevelCameraFraming final : public engine::Behaviour {
public:
    // The game screen's panels at the top and bottom edges; the level stays between them.
    std::vector<engine::RectTransform*> panels;
    // The tip line's panel, counted once it has shown in the level being played.
    engine::RectTransform* tipPanel = nullptr;
    // Panels of other screens that show the level behind them (the main menu's title and
    // buttons), counted while their screen is open and the game screen is not: the level is
    // framed between them then, and again between the game screen's panels when it opens.
    std::vector<engine::RectTransform*> screenPanels;
    // Canvas units kept free between the pieces and the play area's edges.
    float margin = 40.0f;
    // Canvas units a piece's pressable area may be across at the most (0: no bound).
    float largestPiece = 0.0f;

    // The framing behaviour of the current scene, or null.
    static LevelCameraFraming* Find();

    // Screen pixels, origin bottom-left: below the lowest top panel, above the highest bottom
    // one (the tip panel among them while it counts), inset by the margin; the whole screen when
    // the panels leave nothing.
    engine::Rect PlayArea() const;
    // Frames the camera on the level's pieces now and keeps them for later screen sizes; the
    // tip panel no longer counts.
    void Frame(const LevelReading& reading);
    // Counts the tip panel from now until the next level is built, and frames again above it.
    void CountTipPanel();
    bool tipPanelCounted() const { return tipCounted_; }

protected:
    void Update() override;

private:
    void FrameKept();
    unsigned ScreenPanelsShown() const;

    std::vector<FramedBall> balls_;
    bool tipCounted_ = false;
    unsigned screenPanelsShown_ = 0;  // a bit for each of the screen panels counted
    int framedWidth_ = 0;
    int framedHeight_ = 0;
};

}  // namespace Core::GameLevels
