#include "engine/desktop/imgui_gui_backend.h"

#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/screen.h"

namespace engine::desktop {
namespace {

// ImGui's fonts are built on the CPU: measuring and hit-testing need no window.
class ImGuiGuiBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        dejaVu = fonts.Load(*io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        backend = std::make_unique<ImGuiGuiBackend>(fonts);
        Screen::SetSize(400, 800);
        InputFeed::Reset();
    }
    void TearDown() override {
        backend.reset();
        ImGui::DestroyContext(context);
        InputFeed::Reset();
    }

    // One click at a top-left point, delivered to the first MouseUp pass.
    void ClickAt(glm::vec2 point) {
        backend->AddClick(point);
        backend->BeginFrame();
        GuiEvent up;
        up.type = GuiEventType::MouseUp;
        backend->BeginPass(1, up, 0);
    }

    ImGuiContext* context = nullptr;
    FontSet fonts;
    bool dejaVu = false;
    std::unique_ptr<ImGuiGuiBackend> backend;
};

TEST_F(ImGuiGuiBackendTest, TextGrowsWithItsLengthSizeAndLines) {
    GuiStyle style;
    style.fontSize = 20;
    const glm::vec2 one = backend->CalcSize(style, "abc");
    const glm::vec2 two = backend->CalcSize(style, "abcabc");
    const glm::vec2 lines = backend->CalcSize(style, "abc\nabc");
    EXPECT_GT(one.x, 0.0f);
    EXPECT_NEAR(two.x, one.x * 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(lines.y, one.y * 2.0f);
    EXPECT_FLOAT_EQ(one.y, 20.0f);
    style.fontSize = 40;
    EXPECT_NEAR(backend->CalcSize(style, "abc").x, one.x * 2.0f, 2.0f);
}

TEST_F(ImGuiGuiBackendTest, RichTagsAreNotMeasuredAndCyrillicHasGlyphs) {
    GuiStyle style;
    EXPECT_FLOAT_EQ(backend->CalcSize(style, "<color=red>abc</color>").x,
                    backend->CalcSize(style, "abc").x);
    if (dejaVu) {
        // A glyph of its own, not the fallback box every missing letter shares.
        ImFont* font = fonts.ForSize(14.0f);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->FindGlyphNoFallback(0x0416), nullptr);  // Ж
    }
}

TEST_F(ImGuiGuiBackendTest, WrappedTextTakesMoreLinesInANarrowArea) {
    GuiStyle style;
    style.fontSize = 16;
    style.wordWrap = true;
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const float wide = backend->CalcHeight(style, text, 2000.0f);
    const float narrow = backend->CalcHeight(style, text, 80.0f);
    EXPECT_FLOAT_EQ(wide, 16.0f);
    EXPECT_GE(narrow, 16.0f * 4);
    // A word longer than the area still fits one character a line at worst, never loops.
    EXPECT_GT(backend->CalcHeight(style, "wwwwwwwwww", 1.0f), 16.0f * 5);
    style.wordWrap = false;
    EXPECT_FLOAT_EQ(backend->CalcHeight(style, text, 80.0f), 16.0f);
}

struct ClickCase {
    const char* name;
    glm::vec2 click;  // top-left screen point
    Rect button;      // in the coordinates of where it is drawn
    bool inScroll;    // drawn inside the scroll view below
    bool clicked;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class ClickTable : public ImGuiGuiBackendTest, public ::testing::WithParamInterface<ClickCase> {};

// The scroll view shows content from (0, 100) at the screen rectangle (50, 50, 200, 100).
TEST_P(ClickTable, HitsTheButtonWhereItIsShown) {
    const ClickCase& c = GetParam();
    ClickAt(c.click);
    if (c.inScroll) {
        backend->ScrollView(Rect{50, 50, 200, 100}, glm::vec2(0, 100), Rect{0, 0, 200, 1000});
    }
    EXPECT_EQ(backend->IsClicked(c.button, "b"), c.clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTable,
    ::testing::Values(
        ClickCase{"Inside", {15, 15}, {10, 10, 20, 20}, false, true},
        ClickCase{"Outside", {35, 15}, {10, 10, 20, 20}, false, false},
        ClickCase{"RightEdgeIsOutside", {30, 15}, {10, 10, 20, 20}, false, false},
        // Content y 110 is screen y 50 + 110 - 100 = 60.
        ClickCase{"ScrolledContent", {60, 65}, {0, 110, 50, 10}, true, true},
        ClickCase{"ContentCoordinatesAreNotScreen", {10, 115}, {0, 110, 50, 10}, true, false},
        // Content y 0 is scrolled above the view: not clickable through the top.
        ClickCase{"ScrolledOutOfSight", {60, 20}, {0, 60, 50, 20}, true, false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(ImGuiGuiBackendTest, AReleaseOfThePointerIsAClickWhereItIsOnScreen) {
    InputFeed::BeginFrame();
    InputFeed::MouseMove({100.0f, 700.0f});  // bottom-left origin: 100 from the top
    InputFeed::MouseButton(0, true);
    InputFeed::MouseButton(0, false);
    backend->BeginFrame();
    ASSERT_EQ(backend->clickCount(), 1);
    GuiEvent up;
    up.type = GuiEventType::MouseUp;
    backend->BeginPass(1, up, 0);
    EXPECT_TRUE(backend->IsClicked(Rect{90, 90, 20, 20}, "x"));
    EXPECT_FALSE(backend->IsClicked(Rect{90, 690, 20, 20}, "x"));
    // Another pass has no click.
    GuiEvent repaint;
    repaint.type = GuiEventType::Repaint;
    backend->BeginPass(2, repaint, -1);
    EXPECT_FALSE(backend->IsClicked(Rect{90, 90, 20, 20}, "x"));
    // Next frame without a release: none.
    InputFeed::BeginFrame();
    backend->BeginFrame();
    EXPECT_EQ(backend->clickCount(), 0);
}

TEST_F(ImGuiGuiBackendTest, DrawingWithoutADrawListOrInAnyPassIsHarmless) {
    GuiStyle style;
    GuiEvent repaint;
    repaint.type = GuiEventType::Repaint;
    backend->BeginPass(0, repaint, -1);
    backend->Draw(GuiBackend::Kind::Label, Rect{0, 0, 10, 10}, "\xff\xfe broken utf-8", &style,
                  Color{1, 1, 1, 1}, "");
    backend->Draw(GuiBackend::Kind::EndScrollView, Rect{}, "", nullptr, Color{}, "");
    SUCCEED();
}

}  // namespace
}  // namespace engine::desktop
