/*
 * Checks where UI rectangles end up on screen, how a canvas derives its scale, the order in which
 * the UI is walked, and how UI behaviours are read from scene JSON. The layout tests build
 * rectangles through UiScene on a 720 x 1280 screen, change an anchor, a position, a parent or the
 * screen size, and compare the resulting screenRect in pixels. The scene file tests write sprites
 * into a temporary asset root, load a small scene around the behaviours under test, and look at
 * the loaded fields or at the logged fault. The screen size is global, so each fixture or test
 * sets the size it relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/engine_behaviours.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_walk.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;

// The scene is declared before the UiScene because the latter keeps a reference to it and creates
// the canvas in it while being constructed.
class UiLayout : public ::testing::Test {
protected:
    engine::Scene scene;
    UiScene ui{scene};

    // A screen that fills its parent, authored one screen width to the right, as screens laid
    // out side by side for editing are.
    RectTransform& OffsetScreen(const char* name) {
        // With the anchors at opposite corners of the parent, a size of zero means exactly the
        // parent's size, here 720 x 1280. The centred pivot moved by 720 puts the rectangle at x
        // from 720 to 1440, just off the right of the screen.
        RectTransform& screen = ui.Rect(name, 0, 0, 0, 0);
        screen.anchorMin = {0, 0};
        screen.anchorMax = {1, 1};
        screen.pivot = {0.5f, 0.5f};
        screen.anchoredPosition = {720, 0};
        return screen;
    }
};

TEST_F(UiLayout, SettingTheLocalPositionMovesTheRectangle) {
    RectTransform& screen = OffsetScreen("Screen");
    EXPECT_EQ(screen.transform().localPosition(), glm::vec3(720, 0, 0));
    screen.transform().localPosition({0, 0, 0});
    EXPECT_EQ(screen.screenRect(), (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(screen.anchoredPosition, glm::vec2(0, 0));
    // A rectangle has no depth of its own, yet the z of 3 must be kept and read back, while x and
    // y go into the layout.
    screen.transform().localPosition({-10, 20, 3});
    EXPECT_EQ(screen.screenRect(), (Rect{-10, 20, 720, 1280}));
    EXPECT_EQ(screen.transform().localPosition(), glm::vec3(-10, 20, 3));
}

TEST_F(UiLayout, ARectanglesWorldPositionIsItsPivotInScreenPixels) {
    ui.canvas->fixedScaleFactor = 2.0f;
    RectTransform& panel = ui.Rect("Panel", 10, 20, 100, 50);
    // The pivot is the lower-left corner, at (10, 20) canvas units: twice that in pixels.
    EXPECT_EQ(panel.transform().position(), glm::vec3(20, 40, 0));
    // Writing a world position goes the other way: 200 pixels at scale 2 become an anchored
    // position of 100 units. The size stays 100 x 50 units, which is 200 x 100 pixels.
    panel.transform().position({200, 200, 0});
    EXPECT_EQ(panel.screenRect(), (Rect{200, 200, 200, 100}));
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(100, 100));
    // A child's local position is its pivot from the parent's pivot, in canvas units.
    RectTransform& child = ui.Rect("Child", 0, 0, 10, 10, &panel.transform());
    child.pivot = {0.5f, 0.5f};
    // The parent's pivot is at (200, 200) pixels and the child's lies 10 units to its right, so 10
    // * 2 pixels are added and x becomes 220.
    child.transform().localPosition({10, 0, 0});
    EXPECT_EQ(child.transform().position(), glm::vec3(220, 200, 0));
}

TEST_F(UiLayout, ReparentingKeepsTheRectangleWhereItIsOnScreen) {
    RectTransform& a = ui.Rect("A", 100, 100, 300, 300);
    RectTransform& b = ui.Rect("B", 150, 160, 20, 20);
    const Rect before = b.screenRect();
    // A's corner is at (100, 100) and B's at (150, 160), so B has to end up at (50, 60) from A's
    // corner for its screen rectangle to stay the same.
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.screenRect(), before);
}

TEST_F(UiLayout, AnEdgeAnchoredRectangleStaysOnItsEdgeWhenTheScreenChanges) {
    RectTransform& bar = ui.Rect("Bar", 0, 0, 0, 100);
    // Both anchors lie on the parent's top edge and the pivot is the bar's own top, so the bar
    // hangs down from that edge: 1280 - 100 = 1180. The width of 0 is added to the full anchor
    // span, which gives 720, and after the resize 1080 with y at 1920 - 100 = 1820.
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1.0f};
    EXPECT_EQ(bar.screenRect(), (Rect{0, 1180, 720, 100}));
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(bar.screenRect(), (Rect{0, 1820, 1080, 100}));
}

// One screen and canvas setup with the scale it should give. A match of 0 follows the width and 1
// the height; `fixed` counts only in the constant mode. PrintTo makes GoogleTest show the name in
// its output instead of the raw bytes of the struct.
struct ScaleCase {
    const char* name;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
    engine::Canvas::ScaleMode mode;
    glm::vec2 reference;
    float match;
    float fixed;
    int screenW, screenH;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenAgainstTheReference) {
    const ScaleCase& c = GetParam();
    engine::Scene scene;
    engine::Screen::SetSize(c.screenW, c.screenH);
    auto& canvas = scene.CreateObject("c").AddBehaviour<engine::Canvas>();
    canvas.scaleMode = c.mode;
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    canvas.fixedScaleFactor = c.fixed;
    // A tolerance is used because ratios such as 2/3, or a blend of logarithms, need not come out
    // exact in float.
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    // The size is global and this fixture has no UiScene to set it, so the usual size is put back
    // for the tests that follow.
    engine::Screen::SetSize(720, 1280);
}

using M = engine::Canvas::ScaleMode;
// Matching the width gives 720 / 1080 = 2/3, matching the height 960 / 1920 = 0.5. Half way, the
// ratios are 2000 / 1000 = 2 and 500 / 1000 = 0.5; their base-2 logarithms 1 and -1 average to 0,
// so the scale is 1, where a plain mean would give 1.25. A zero reference and a NaN factor must
// both give 1 rather than spread an infinity or a NaN through the layout.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScale,
    ::testing::Values(
        ScaleCase{"PhoneBelowTheReference",
                  M::ScaleWithScreenSize,
                  {1080, 1920},
                  0,
                  1,
                  720,
                  1280,
                  2.0f / 3.0f},
        ScaleCase{"AtTheReference", M::ScaleWithScreenSize, {1080, 1920}, 0.5f, 1, 1080, 1920, 1},
        ScaleCase{"MatchingTheHeight", M::ScaleWithScreenSize, {1080, 1920}, 1, 1, 1080, 960, 0.5f},
        ScaleCase{"HalfWayBlendsTheLogarithms",
                  M::ScaleWithScreenSize,
                  {1000, 1000},
                  0.5f,
                  1,
                  2000,
                  500,
                  1},
        ScaleCase{
            "AZeroReferenceFallsBackToOne", M::ScaleWithScreenSize, {0, 1920}, 0, 1, 720, 1280, 1},
        ScaleCase{"Constant", M::ConstantPixelSize, {1080, 1920}, 0, 2, 720, 1280, 2},
        ScaleCase{"ConstantNotANumberFallsBackToOne",
                  M::ConstantPixelSize,
                  {1080, 1920},
                  0,
                  NAN,
                  720,
                  1280,
                  1}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(UiLayout, TheWalkGoesBackToFrontAndSkipsWhatIsHidden) {
    ui.canvas->fixedScaleFactor = 2.0f;
    RectTransform& screen = ui.Rect("Screen", 0, 0, 360, 640);
    ui.Panel("Title", 10, 10, 100, 20, &screen.transform());
    RectTransform& hidden = ui.Rect("Hidden", 0, 0, 50, 50, &screen.transform());
    ui.Rect("Under hidden", 0, 0, 5, 5, &hidden.transform());
    // Deactivating the parent has to drop its child from the walk as well, so neither name appears
    // in the expected order.
    hidden.sceneObject().SetActive(false);
    ui.Rect("Last", 5, 5, 10, 10);
    engine::SceneObject& overlay = scene.CreateObject("Overlay");
    overlay.AddBehaviour<RectTransform>();
    // Created last but sorted below the first canvas, so it is walked first: sorting order comes
    // before scene order. Within a canvas a parent precedes its children, and siblings keep their
    // order.
    overlay.AddBehaviour<engine::Canvas>().sortingOrder = -1;

    std::vector<std::string> order;
    std::vector<Rect> rects;
    engine::ForEachUiElement(scene, [&](const engine::UiElement& e) {
        order.push_back(e.object->name() + (e.image != nullptr ? "+image" : ""));
        rects.push_back(e.screenRect);
    });
    EXPECT_EQ(order,
              (std::vector<std::string>{"Overlay", "Canvas", "Screen", "Title+image", "Last"}));
    // An ASSERT, because the lines after it index into the vector. At scale 2 the canvas still
    // covers 720 x 1280 pixels, while Title's (10, 10, 100, 20) units double to (20, 20, 200, 40).
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[1], (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(rects[3], (Rect{20, 20, 200, 40}));
}

TEST(UiSlider, KeepsItsValueInTheRangeAndDrivesTheFill) {
    engine::Scene scene;
    UiScene ui(scene);
    RectTransform& fill = ui.Rect("Fill", 0, 0, 0, 0);
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    auto& slider = ui.Rect("Slider", 0, 0, 200, 20).sceneObject().AddBehaviour<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 4;
    slider.fillRect = &fill;
    // In a range of 0 to 4, a value of 1 fills a quarter, 9 is held at 4 and -3 at 0. NaN must
    // come out as 0; if it were stored, later comparisons with it would all fail. The fill is
    // driven through the x of its upper anchor.
    const struct {
        float set, value, fillEnd;
    } cases[] = {{1, 1, 0.25f}, {9, 4, 1}, {-3, 0, 0}, {NAN, 0, 0}};
    for (const auto& c : cases) {
        slider.value(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set;
        EXPECT_EQ(fill.anchorMax.x, c.fillEnd) << c.set;
    }
}

class UiSceneFile : public ::testing::Test {
protected:
    UiSceneFile() {
        engine::Resources::SetRoot(dir.path());
        engine::RegisterEngineBehaviours(registry);
        engine::Screen::SetSize(720, 1280);
    }
    ~UiSceneFile() override {
        // The scene goes first because its images point at sprites, which the next call clears.
        scene.Clear();
        engine::Sprites::Clear();
    }

    // Splices the given JSON objects, separated by commas, after the RectTransform of an object
    // named E under a canvas. The text has to be well formed: nlohmann's parse throws on a syntax
    // error, so only faults in the content come back as false.
    bool Load(const std::string& behaviours) {
        const std::string text = R"({"objects": [{"name": "UI", "behaviours": [
            {"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1080, 1920]}],
            "children": [{"name": "E", "behaviours": [{"type": "RectTransform"}, )" +
                                 behaviours + "]}]}]}";
        return engine::SceneLoader::LoadData(scene, nlohmann::json::parse(text), "ui.json",
                                             registry);
    }
    // Gives null both when E was not loaded and when it lacks the behaviour.
    template <class T>
    T* Get() {
        engine::SceneObject* e = scene.Find("E");
        return e != nullptr ? e->GetBehaviour<T>() : nullptr;
    }

    rs_test::TempDir dir;
    rs_test::LogCapture log;
    engine::BehaviourRegistry registry;
    engine::Scene scene;
};

TEST_F(UiSceneFile, ReadsTextAndDrawnShapeSprites) {
    rs_test::TempDir::Write(dir / "sprites/button.json",
                   R"({"type": "Sprite", "color": [0.2, 0.6, 1], "cornerRadius": 24})");
    // In the raw string the \n is a JSON escape, which the parser turns into a real line break;
    // the check on the text below expects that break.
    ASSERT_TRUE(Load(R"({"type": "Image", "sprite": "sprites/button.json", "color": [1, 1, 1, 0.5]},
                       {"type": "Text", "text": "Level 3\nComplete", "fontSize": 96,
                        "alignment": "upper-left", "color": [0.1, 0.1, 0.1]})"));
    const engine::Image* image = Get<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_TRUE(image->sprite->isDrawnShape());
    EXPECT_EQ(image->sprite->cornerRadius, 24.0f);
    EXPECT_EQ(image->color.a, 0.5f);
    const engine::Text* text = Get<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Level 3\nComplete");
    EXPECT_EQ(text->fontSize, 96);
    EXPECT_EQ(text->alignment, engine::TextAnchor::UpperLeft);
}

TEST_F(UiSceneFile, ReadsAPicture) {
    // One row of an opaque red and a half-transparent blue pixel. The bytes have to come back
    // unchanged, so the colour must not be multiplied by the alpha on loading.
    const unsigned char pixels[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    // The PNG writer opens the file by its path and makes no directories, so the folder has to
    // exist first. It returns 0 on failure, and its last argument is the row length: 2 pixels of 4
    // bytes.
    std::filesystem::create_directories(dir / "sprites");
    ASSERT_NE(stbi_write_png((dir / "sprites/dot.png").c_str(), 2, 1, 4, pixels, 8), 0);
    ASSERT_TRUE(Load(R"({"type": "Image", "sprite": "sprites/dot.png"})"));
    const engine::Sprite* sprite = Get<engine::Image>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 1);
    EXPECT_EQ(sprite->pixels, std::vector<std::uint8_t>(pixels, pixels + 8));
}

struct BadUiField {
    const char* name;
    friend void PrintTo(const BadUiField& c, std::ostream* os) { *os << c.name; }
    const char* behaviours;
    const char* message;
};

// The base is a plain fixture, so the parameter comes in through WithParamInterface.
class UiSceneFileFault : public UiSceneFile, public ::testing::WithParamInterface<BadUiField> {};

TEST_P(UiSceneFileFault, FailsTheLoadNamingTheFieldAndTheFault) {
    rs_test::TempDir::Write(dir / "sprites/bad.json", R"({"type": "Sprite", "cornerRadius": -1})");
    rs_test::TempDir::Write(dir / "sprites/broken.png", "not a picture");
    EXPECT_FALSE(Load(GetParam().behaviours));
    EXPECT_TRUE(log.Contains(GetParam().message)) << GetParam().message;
    // A failed load must leave nothing behind, not even the UI object, whose own behaviours are
    // valid.
    EXPECT_EQ(scene.objectCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiSceneFileFault,
    ::testing::Values(
        BadUiField{"MissingSprite", R"({"type": "Image", "sprite": "sprites/none.json"})",
                   "sprite \"sprites/none.json\" is missing or is not JSON"},
        BadUiField{"SpriteOutsideTheAssets", R"({"type": "Image", "sprite": "../x.png"})",
                   "sprite \"../x.png\""},
        BadUiField{"BadShape", R"({"type": "Image", "sprite": "sprites/bad.json"})",
                   "\"cornerRadius\" must be a number of 0 or more"},
        BadUiField{"BrokenPicture", R"({"type": "Image", "sprite": "sprites/broken.png"})",
                   "cannot be read as a picture"},
        BadUiField{"UnknownAlignment", R"({"type": "Text", "alignment": "middle"})",
                   "expected one of upper-left"},
        BadUiField{"TextNotAString", R"({"type": "Text", "text": 5})", "expected a string"},
        BadUiField{"UnknownScaleMode", R"({"type": "Canvas", "scaleMode": "fit"})",
                   "expected \"constant-pixel-size\""}),
    [](const ::testing::TestParamInfo<BadUiField>& info) { return std::string(info.param.name); });

}  // namespace
