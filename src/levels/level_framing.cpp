/*
 * Moves the camera so that a ball on every joint of the level fits the part of the screen that the
 * panels leave free. LevelCameraFraming keeps the balls of the current level; Frame, CountTipPanel
 * and Update all lead to FrameKept, which works out the free area and calls FrameCamera. That
 * function keeps the camera's rotation and searches by halving, first for a distance and, within
 * each distance tried, for the sideways offsets. Projection answers each trial from the balls
 * alone, so the camera itself moves once, at the end.
 */
#include "src/levels/level_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/runtime/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "src/gameplay/shape.h"
#include "src/levels/level_reading.h"

namespace Core::GameLevels {
namespace {

// The screen extent of balls in normalised device coordinates (-1..1 across the screen).
struct Extent {
    // The bounds start inside out, so the first point measured sets all four of them.
    float x0 = std::numeric_limits<float>::infinity();
    float x1 = -std::numeric_limits<float>::infinity();
    float y0 = std::numeric_limits<float>::infinity();
    float y1 = -std::numeric_limits<float>::infinity();
};

// Balls in the camera's own axes, around their mean; the camera stands at the mean moved by
// `offset` (camera axes), so that a ball's centre is `local - offset` from it.
class Projection {
public:
    // `balls` must not be empty, as the mean divides by their number; FrameCamera checks this
    // first. Turning the balls into camera axes once lets each trial placement be a plain
    // subtraction.
    Projection(const engine::Camera& camera, const std::vector<FramedBall>& balls)
        : projection_(camera.projectionMatrix()), near_(std::max(camera.nearClipPlane, 1e-4f)) {
        for (const FramedBall& b : balls) {
            mean_ += b.center;
        }
        mean_ /= static_cast<float>(balls.size());
        const glm::quat toCamera = glm::inverse(camera.transform().rotation());
        for (const FramedBall& b : balls) {
            local_.push_back({toCamera * (b.center - mean_), b.radius});
        }
    }

    glm::vec3 mean() const { return mean_; }

    // The nearest distance at which every ball lies wholly beyond the near plane.
    float nearestDistance() const {
        float d = 0.0f;
        for (const FramedBall& b : local_) {
            // The camera stands at -d and looks along +z, so a ball's nearest point is at depth z
            // + d - radius, which must reach the near plane. With near 0.1, radius 0.5 and z = -2,
            // d must be at least 2.6.
            d = std::max(d, near_ + b.radius - b.center.z);
        }
        return d + 1e-3f;
    }

    Extent Measure(const glm::vec3& offset) const {
        Extent e;
        for (const FramedBall& b : local_) {
            Include(e, projection_, b, offset);
        }
        return e;
    }

    // The smallest screen diameter (pixels: the lesser of width and height) of any ball.
    float SmallestDiameter(const glm::vec3& offset, float width, float height) const {
        float smallest = std::numeric_limits<float>::infinity();
        for (const FramedBall& b : local_) {
            const Extent e = Measure(b, offset);
            // Device coordinates span 2 units, so half the extent times the pixels gives the size:
            // 0.1 on a screen 1,080 wide is 54 pixels.
            smallest = std::min(smallest, std::min((e.x1 - e.x0) * 0.5f * width,
                                                   (e.y1 - e.y0) * 0.5f * height));
        }
        return smallest;
    }

private:
    static void Include(Extent& e, const glm::mat4& projection, const FramedBall& b,
                        const glm::vec3& offset) {
        // Four points at the depth of the centre stand in for the ball's outline. They must lie in
        // front of the camera, since the division by w would otherwise flip them; nearestDistance
        // gives a distance where they do.
        const glm::vec3 c = b.center - offset;
        const glm::vec3 rim[] = {c + glm::vec3(b.radius, 0, 0), c - glm::vec3(b.radius, 0, 0),
                                 c + glm::vec3(0, b.radius, 0), c - glm::vec3(0, b.radius, 0)};
        for (const glm::vec3& p : rim) {
            const glm::vec4 clip = projection * glm::vec4(p, 1.0f);
            const float x = clip.x / clip.w;
            const float y = clip.y / clip.w;
            e.x0 = std::min(e.x0, x);
            e.x1 = std::max(e.x1, x);
            e.y0 = std::min(e.y0, y);
            e.y1 = std::max(e.y1, y);
        }
    }
    Extent Measure(const FramedBall& b, const glm::vec3& offset) const {
        Extent e;
        Include(e, projection_, b, offset);
        return e;
    }

    glm::mat4 projection_;
    float near_;
    glm::vec3 mean_{0.0f};
    std::vector<FramedBall> local_;
};

// Each step halves the interval, so 48 of them go past what a float can tell apart.
constexpr int kSteps = 48;

// The sideways offset (camera x or y) at distance d that centres the balls' extent on `target`:
// the extent's centre falls steadily as the camera moves toward +axis.
float Centre(const Projection& p, float d, int axis, float target, float reach) {
    // Searched instead of computed, because near balls shift more on the screen than far ones and
    // the edges of the extent can pass from one ball to another. A centre still beyond the target
    // means the camera has to move farther along the axis, so the lower bound rises.
    float lo = -reach;
    float hi = reach;
    for (int i = 0; i < kSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        glm::vec3 offset(0.0f, 0.0f, -d);
        offset[axis] = mid;
        const Extent e = p.Measure(offset);
        const float centre = axis == 0 ? 0.5f * (e.x0 + e.x1) : 0.5f * (e.y0 + e.y1);
        (centre > target ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

}  // namespace

float PressableRadius(const Shape& shape) {
    // A sphere takes the largest scale axis: radius 0.5 at scale (1, 2, 1) gives 1. A box takes
    // half its shortest side, the largest ball that fits inside it. A shape with neither collider
    // gets 0, and a sphere is preferred when both are there.
    const glm::vec3 s = shape.transform().lossyScale();
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    if (const auto* sphere = shape.GetBehaviour<engine::SphereCollider>()) {
        return sphere->radius * largest;
    }
    if (const auto* box = shape.GetBehaviour<engine::BoxCollider>()) {
        const glm::vec3 half = glm::abs(box->size * s) * 0.5f;
        return std::min({half.x, half.y, half.z});
    }
    return 0.0f;
}

std::vector<FramedBall> FramedPieces(const LevelReading& reading) {
    // Every joint gets the radius of the largest template, whatever stands on it now, so the
    // framing stays right while pieces move. Without a usable template the radius is 0 and the
    // joints are framed as points.
    float radius = 0.0f;
    for (const Shape* shape : reading.templates) {
        if (shape != nullptr) {
            radius = std::max(radius, PressableRadius(*shape));
        }
    }
    std::vector<FramedBall> balls;
    for (const auto& joint : reading.graph.joints) {
        balls.push_back({joint.position, radius});
    }
    return balls;
}

bool FrameCamera(engine::Camera& camera, const std::vector<FramedBall>& balls,
                 const engine::Rect& area, float largest) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // On a false return the camera has not been touched. The sizes are tested as "not greater than
    // 0" so that NaN is turned away as well.
    if (balls.empty() || camera.orthographic || !(area.width > 0.0f) || !(area.height > 0.0f) ||
        width <= 0.0f || height <= 0.0f) {
        return false;
    }
    const Projection p(camera, balls);
    // Pixels become device coordinates from -1 to 1: x = 270 on a screen 1,080 wide gives 270 /
    // 1,080 * 2 - 1 = -0.5.
    const float tx0 = area.x / width * 2.0f - 1.0f;
    const float tx1 = (area.x + area.width) / width * 2.0f - 1.0f;
    const float ty0 = area.y / height * 2.0f - 1.0f;
    const float ty1 = (area.y + area.height) / height * 2.0f - 1.0f;

    const auto place = [&](float d) {
        // The sideways room needed grows with the distance, so the search range does too: at
        // distance 10 it runs from -41 to 41.
        const float reach = 4.0f * d + 1.0f;
        return glm::vec3(Centre(p, d, 0, 0.5f * (tx0 + tx1), reach),
                         Centre(p, d, 1, 0.5f * (ty0 + ty1), reach), -d);
    };
    const auto fits = [&](float d) {
        // `place` has already centred the balls on the area, so comparing the two sizes is enough
        // to know that they lie inside it.
        const Extent e = p.Measure(place(d));
        return e.x1 - e.x0 <= tx1 - tx0 && e.y1 - e.y0 <= ty1 - ty0;
    };
    // The search starts at the nearest allowed distance and doubles outwards until the balls fit:
    // with lo = 2 it tries 3, 6, 12. `lo` follows behind, so the change from too near to fitting
    // lies between the two.
    float lo = p.nearestDistance();
    float hi = lo + 1.0f;
    for (int i = 0; i < 32 && !fits(hi); ++i) {
        lo = hi;
        hi *= 2.0f;
    }
    // `hi` moves only to distances that fit, and it is the end used afterwards, so rounding leaves
    // the balls slightly small instead of over the edge.
    for (int i = 0; i < kSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid) ? hi : lo) = mid;
    }
    if (largest > 0.0f) {
        // Farther away until the farthest ball is no larger than the bound: every ball shrinks
        // as the camera backs off, and that ball is the one the smallest-size checks measure.
        const auto small = [&](float d) {
            return p.SmallestDiameter(place(d), width, height) <= largest;
        };
        // Both ends start at the fitting distance. If the ball is small enough there, they stay
        // equal and the halving is skipped, so this bound can push the camera back but never bring
        // it closer.
        float near = hi;
        float far = hi;
        for (int i = 0; i < 32 && !small(far); ++i) {
            near = far;
            far *= 2.0f;
        }
        for (int i = 0; i < kSteps && near < far; ++i) {
            const float mid = 0.5f * (near + far);
            (small(mid) ? far : near) = mid;
        }
        hi = far;
    }
    const glm::vec3 offset = place(hi);
    engine::Transform& t = camera.transform();
    // The offset is in camera axes around the balls' mean, so it is turned into world axes before
    // it is added.
    t.position(p.mean() + t.rotation() * offset);
    return true;
}

float ScreenDiameter(const engine::Camera& camera, const FramedBall& ball) {
    const engine::Transform& t = camera.transform();
    const glm::vec3 c = camera.WorldToScreenPoint(ball.center);
    const glm::vec3 right = camera.WorldToScreenPoint(ball.center + t.right() * ball.radius);
    const glm::vec3 left = camera.WorldToScreenPoint(ball.center - t.right() * ball.radius);
    const glm::vec3 up = camera.WorldToScreenPoint(ball.center + t.up() * ball.radius);
    const glm::vec3 down = camera.WorldToScreenPoint(ball.center - t.up() * ball.radius);
    // A centre level with the camera or behind it has no usable screen points, so the size is 0.
    // Otherwise the lesser of width and height counts, as in SmallestDiameter.
    if (c.z <= 0.0f) {
        return 0.0f;
    }
    return std::min(std::abs(right.x - left.x), std::abs(up.y - down.y));
}

LevelCameraFraming* LevelCameraFraming::Find() {
    const auto found = engine::Scene::current().FindObjectsOfType<LevelCameraFraming>(false);
    return found.empty() ? nullptr : found.front();
}

engine::Rect LevelCameraFraming::PlayArea() const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    float bottom = 0.0f;
    float top = height;
    float scale = 1.0f;
    const unsigned shown = ScreenPanelsShown();
    std::vector<const engine::RectTransform*> counted(panels.begin(), panels.end());
    // The mask has one bit for each screen panel, so only the first 32 can be counted.
    for (std::size_t i = 0; i < screenPanels.size() && i < 32; ++i) {
        if ((shown >> i & 1u) != 0) {
            counted.push_back(screenPanels[i]);
        }
    }
    for (const engine::RectTransform* panel : counted) {
        if (panel == nullptr) {
            continue;
        }
        const engine::Rect r = panel->screenRect();
        scale = panel->scaleFactor();
        // A panel belongs to the screen half its centre is in, with y growing upwards. On a screen
        // 2,000 high, a panel at y = 1,800 and 200 high has its centre at 1,900 and lowers the top
        // to 1,800; one at y = 0 and 300 high raises the bottom to 300.
        if (r.y + 0.5f * r.height > 0.5f * height) {
            top = std::min(top, r.y);
        } else {
            bottom = std::max(bottom, r.y + r.height);
        }
    }
    // The margin is in the panels' units and becomes pixels through their scale; with a scale that
    // is zero, negative or not finite it is used as it is.
    const float inset = std::isfinite(scale) && scale > 0.0f ? margin * scale : margin;
    float low = bottom + inset;
    if (tipCounted_ && tipPanel != nullptr) {
        // The tip's panel has room around its line already: the pieces may come up to its edge,
        // which keeps the tallest levels a finger wide above it.
        const engine::Rect r = tipPanel->screenRect();
        low = std::max(low, r.y + r.height);
    }
    engine::Rect area{inset, low, width - 2.0f * inset, top - inset - low};
    // When the panels leave no room, the whole screen is used, so that the level is still framed.
    if (!(area.width > 0.0f) || !(area.height > 0.0f)) {
        return {0.0f, 0.0f, width, height};
    }
    return area;
}

void LevelCameraFraming::Frame(const LevelReading& reading) {
    balls_ = FramedPieces(reading);
    // Reset before framing, because PlayArea reads it: a new level is framed without the tip until
    // its tip shows.
    tipCounted_ = false;
    FrameKept();
}

void LevelCameraFraming::CountTipPanel() {
    tipCounted_ = true;
    FrameKept();
}

unsigned LevelCameraFraming::ScreenPanelsShown() const {
    // While the game screen shows (and in a scene not yet started, where every screen does),
    // its own panels alone frame the level.
    for (const engine::RectTransform* panel : panels) {
        if (panel != nullptr && panel->sceneObject().activeInHierarchy()) {
            return 0;
        }
    }
    // Bit i stands for screenPanels[i], so Update can notice any change among them by comparing
    // one number.
    unsigned shown = 0;
    for (std::size_t i = 0; i < screenPanels.size() && i < 32; ++i) {
        if (screenPanels[i] != nullptr && screenPanels[i]->sceneObject().activeInHierarchy()) {
            shown |= 1u << i;
        }
    }
    return shown;
}

void LevelCameraFraming::FrameKept() {
    // Remembered before the camera is looked up, so that without one Update does not come back
    // here every frame.
    framedWidth_ = engine::Screen::width();
    framedHeight_ = engine::Screen::height();
    screenPanelsShown_ = ScreenPanelsShown();
    auto* camera = GetBehaviour<engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    float scale = 1.0f;
    for (const engine::RectTransform* panel : panels) {
        if (panel != nullptr) {
            scale = panel->scaleFactor();
        }
    }
    // The size bound is scaled to pixels like the margin. At 0 or below, FrameCamera applies no
    // bound.
    const float largest = std::isfinite(scale) && scale > 0.0f ? largestPiece * scale
                                                                : largestPiece;
    FrameCamera(*camera, balls_, PlayArea(), largest);
}

void LevelCameraFraming::Update() {
    // Nothing to do until Frame has been given a level with joints.
    if (balls_.empty()) {
        return;
    }
    // The tip panel's own flag: the guide shows it for the level even while another screen
    // stands in front of the game screen.
    if (!tipCounted_ && tipPanel != nullptr && tipPanel->sceneObject().activeSelf()) {
        CountTipPanel();
    } else if (engine::Screen::width() != framedWidth_ ||
               engine::Screen::height() != framedHeight_ ||
               ScreenPanelsShown() != screenPanelsShown_) {
        FrameKept();
    }
}

}  // namespace Core::GameLevels
