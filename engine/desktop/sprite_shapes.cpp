/*
 * Chooses a flat shape from a sprite's name and produces its outline as points in a unit square
 * around the origin. SpriteShapeFromName does the lookup and SpriteOutline fills the caller's
 * vector, computing the round and star shapes and copying the hand from a table. Outlines are left
 * open: the last point does not repeat the first, so whoever draws one has to close it.
 */
#include "engine/desktop/sprite_shapes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

struct NamedShape {
    std::string_view name;
    SpriteShape shape;
};

// Names must be in lower case, because the lookup lowers only the name it is given. The entries
// are distinct, so their order does not matter.
constexpr std::array<NamedShape, 13> kNames{{
    {"circle", SpriteShape::Circle},
    {"sphere", SpriteShape::Circle},
    {"ball", SpriteShape::Circle},
    {"disc", SpriteShape::Circle},
    {"cube", SpriteShape::Square},
    {"square", SpriteShape::Square},
    {"box", SpriteShape::Square},
    {"triangle", SpriteShape::Triangle},
    {"cone", SpriteShape::Triangle},
    {"pyramid", SpriteShape::Triangle},
    {"star", SpriteShape::Star},
    {"cylinder", SpriteShape::Bar},
    {"hand", SpriteShape::Hand},
}};

// A hand pointing up, counter clockwise from the wrist: the curled fingers' knuckles on the
// right, the index finger up the middle, the thumb out to the left.
constexpr std::array<glm::vec2, 29> kHand{{
    {-0.20f, -0.50f}, {0.22f, -0.50f}, {0.30f, -0.40f}, {0.34f, -0.22f}, {0.34f, -0.10f},
    {0.30f, -0.02f},  {0.24f, 0.02f},  {0.19f, 0.00f},  {0.14f, 0.06f},  {0.08f, 0.06f},
    {0.07f, 0.08f},   {0.07f, 0.40f},  {0.05f, 0.46f},  {0.00f, 0.49f},  {-0.05f, 0.49f},
    {-0.10f, 0.46f},  {-0.12f, 0.40f}, {-0.12f, 0.05f}, {-0.18f, 0.00f}, {-0.30f, -0.06f},
    {-0.37f, -0.11f}, {-0.39f, -0.17f}, {-0.36f, -0.22f}, {-0.30f, -0.24f}, {-0.25f, -0.22f},
    {-0.26f, -0.30f}, {-0.26f, -0.38f}, {-0.24f, -0.45f}, {-0.22f, -0.49f},
}};

// A rectangle of half extents hx, hy with corners rounded by r.
void RoundedRect(float hx, float hy, float r, std::vector<glm::vec2>& points) {
    constexpr int kCornerSteps = 6;
    const glm::vec2 centres[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r},
                                  {-hx + r, -hy + r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            // Each corner sweeps a quarter turn from (corner - 1) * 90 degrees: corner 0 runs from
            // -90 to 0, and its step 3 of 6 is at -45. The straight sides come from joining one
            // corner's last point to the next one's first.
            const float a = (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / kCornerSteps) *
                            kPi * 0.5f;
            points.push_back(centres[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
}

}  // namespace

SpriteShape SpriteShapeFromName(std::string_view spriteName) {
    std::string lower(spriteName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedShape& named : kNames) {
        // The whole name has to match: "Ball" is a circle, but "ball2" falls through to the
        // rectangle.
        if (lower == named.name) {
            return named.shape;
        }
    }
    return SpriteShape::Rectangle;
}

void SpriteOutline(SpriteShape shape, std::vector<glm::vec2>& points) {
    points.clear();
    switch (shape) {
        case SpriteShape::Circle: {
            constexpr int kSteps = 40;
            // Stops before kSteps, since that step would repeat the point at angle 0.
            for (int i = 0; i < kSteps; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / kSteps;
                points.push_back(0.5f * glm::vec2(std::cos(a), std::sin(a)));
            }
            break;
        }
        case SpriteShape::Square:
            RoundedRect(0.5f, 0.5f, 0.14f, points);
            break;
        case SpriteShape::Triangle:
            points = {{-0.5f, -0.43f}, {0.5f, -0.43f}, {0.0f, 0.47f}};
            break;
        case SpriteShape::Star:
            for (int i = 0; i < 10; ++i) {
                // Starts at the top and turns 36 degrees a step, with tips at even steps and
                // notches at odd ones: i = 0 is (0, 0.5), i = 1 lies at 126 degrees with radius
                // 0.21.
                const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
                const float r = i % 2 == 0 ? 0.5f : 0.21f;
                points.push_back(r * glm::vec2(std::cos(a), std::sin(a)));
            }
            break;
        case SpriteShape::Bar:
            RoundedRect(0.3f, 0.5f, 0.22f, points);
            break;
        case SpriteShape::Rectangle:
            RoundedRect(0.5f, 0.5f, 0.06f, points);
            break;
        case SpriteShape::Hand:
            points.assign(kHand.begin(), kHand.end());
            break;
    }
}

}  // namespace engine::desktop
