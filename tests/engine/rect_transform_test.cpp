/*
 * Places UI rectangles from anchors, pivot, offset and size delta, and compares the measured
 * result with hand-computed pixels. The screen size is global state fixed at 720 x 1280 by the
 * fixture, and elements live in the fixture's scene as a parent chain. A root element is measured
 * against the screen and a child against its parent's rectangle, so a test sets up its root before
 * it reads the last child.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/runtime/screen.h"
#include "engine/scene/scene.h"

namespace {

using engine::Rect;
using engine::RectTransform;

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() { engine::Screen::SetSize(720, 1280); }

    // Creates an object with a RectTransform; a null parent makes it a root. Tests keep the
    // returned reference while adding more elements, so creating objects must not move existing
    // ones.
    RectTransform& Element(const char* name, engine::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).AddBehaviour<RectTransform>();
    }

    engine::Scene scene;
};

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // inside a full-screen parent of 720 x 1280
};

class RectTransformCases : public RectTransformTest,
                           public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformCases, ScreenRectFollowsAnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    // Anchors at opposite corners with a zero size delta make the root cover the screen exactly.
    RectTransform& root = Element("root");
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    RectTransform& e = Element("e", &root.transform());
    e.anchorMin = c.anchorMin;
    e.anchorMax = c.anchorMax;
    e.pivot = c.pivot;
    e.anchoredPosition = c.anchoredPosition;
    e.sizeDelta = c.sizeDelta;
    EXPECT_EQ(e.screenRect(), c.screen);
}

// The size is the anchor span plus sizeDelta, and the pivot point sits at the anchor point plus
// the offset. Centred: 720 / 2 - 100 / 2 = 310 and 1280 / 2 - 50 / 2 = 615. Stretched: 720 - 20 =
// 700 wide, leaving 10 on both sides.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformCases,
                         ::testing::Values(RectCase{"centred",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {100, 50},
                                                    Rect{310, 615, 100, 50}},
                                           RectCase{"stretched with a margin",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -40},
                                                    Rect{10, 20, 700, 1240}},
                                           RectCase{"bottom-left corner, moved",
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {5, 7},
                                                    {10, 10},
                                                    Rect{5, 7, 10, 10}}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in case names,
                             // so spaces and punctuation are replaced. The cast matters because
                             // isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST_F(RectTransformTest, DeepTreeIsMeasuredThroughEveryLevel) {
    // Fifty nested stretched elements, each 2 pixels smaller on every side than its parent.
    // Each level asks its parent once, so this stays cheap at any depth.
    RectTransform* parent = nullptr;
    // Level 0 fills the screen and the other 49 lose 4 pixels in width and height, so the last one
    // starts at 49 * 2 = 98 and is 196 smaller than the screen.
    for (int i = 0; i < 50; ++i) {
        RectTransform& e = Element("level", parent != nullptr ? &parent->transform() : nullptr);
        e.anchorMin = {0, 0};
        e.anchorMax = {1, 1};
        e.sizeDelta = {i == 0 ? 0.0f : -4.0f, i == 0 ? 0.0f : -4.0f};
        parent = &e;
    }
    EXPECT_EQ(parent->screenRect(), (Rect{98, 98, 720 - 196, 1280 - 196}));
    // rect() has its origin at the pivot, here the centre, so its corner lies at minus half the
    // size.
    EXPECT_EQ(parent->rect(),
              (Rect{-(720 - 196) / 2.0f, -(1280 - 196) / 2.0f, 720 - 196, 1280 - 196}));
}

}  // namespace
