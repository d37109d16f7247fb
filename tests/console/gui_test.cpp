/*
 * Drives the immediate-mode Gui through whole frames against a headless backend and checks what
 * the passes see, answer and record. A test queues input or a button press, runs a frame whose
 * callback draws the controls, then inspects its own variables or the backend's records. Because
 * the callback runs again for every event of a frame, results are counted or captured by reference
 * across passes. Backend and focus are static state of Gui, so the fixture sets and restores them
 * around each of its tests.
 */
#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/headless_gui_backend.h"
#include "engine/runtime/engine_state.h"
#include "tests/common/engine_fixture.h"

namespace {

using engine::Gui;
using engine::GuiEventType;
using engine::KeyCode;
using Kind = engine::GuiBackend::Kind;

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { Gui::SetBackend(&backend); }
    void TearDown() override {
        Gui::SetBackend(nullptr);
        // Focus is held by the static Gui as well, so the name a test focused is replaced here to
        // keep it out of the next test.
        Gui::FocusControl("");
    }

    // A frame whose every pass runs `onGui`; returns the events of the passes.
    template <class OnGui>
    std::vector<GuiEventType> Frame(const std::vector<KeyCode>& keys, const std::string& text,
                                    OnGui&& onGui) {
        rs_test::BeginFrame();
        // Input has to be staged inside the frame but ahead of RunFrame, which turns it into
        // events.
        rs_test::StageInput(keys, text);
        std::vector<GuiEventType> events;
        Gui::RunFrame([&] {
            // The type is noted before the callback runs, since the callback may call Use() on the
            // event.
            events.push_back(Gui::currentEvent().type);
            onGui();
        });
        rs_test::EndFrame();
        return events;
    }

    engine::HeadlessGuiBackend backend;
    engine::GuiStyle style;
};

TEST_F(GuiTest, FrameHasLayoutThenOneEventPerInputThenRepaint) {
    backend.PressButton("ok");
    // One key plus two typed characters give three KeyDown passes, and the queued press gives the
    // MouseUp, so six passes run between Layout and Repaint inclusive.
    const auto events = Frame({KeyCode::Tab}, "ab", [] {});
    EXPECT_EQ(events, (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::KeyDown,
                                                 GuiEventType::KeyDown, GuiEventType::KeyDown,
                                                 GuiEventType::MouseUp, GuiEventType::Repaint}));
}

TEST_F(GuiTest, ButtonPressedByLabelAnswersTrueOnceInTheNextFrame) {
    int presses = 0;
    // Two buttons share the label, so a press that was not consumed by the first match would count
    // 2 instead of 1.
    auto draw = [&] {
        presses += Gui::Button({0, 0, 10, 10}, "ok") ? 1 : 0;
        presses += Gui::Button({0, 20, 10, 10}, "ok") ? 1 : 0;
    };
    backend.PressButton("ok");
    Frame({}, "", draw);
    EXPECT_EQ(presses, 1);
    Frame({}, "", draw);
    EXPECT_EQ(presses, 1);
}

TEST_F(GuiTest, FocusedTextFieldTakesTypedTextAndEditingKeys) {
    std::string text = "ab";
    auto draw = [&] {
        Gui::SetNextControlName("field");
        Gui::TextField({0, 0, 100, 20}, text, style);
    };
    Frame({}, "", draw);
    EXPECT_EQ(text, "ab");
    Gui::FocusControl("field");
    // The second character takes two bytes in UTF-8; the Backspace in the next frame must remove
    // it whole, leaving "abc".
    Frame({}, "cд", draw);
    EXPECT_EQ(text, "abcд");
    // After the Backspace the caret stands at 3, and two steps left bring it to 1, between "a" and
    // "b".
    Frame({KeyCode::Backspace, KeyCode::LeftArrow, KeyCode::LeftArrow}, "", draw);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(Gui::caretIndex(), 1u);
    // With the caret at 1, Delete takes "b" and "x" goes in after "a". Either order of the two
    // gives "axc".
    Frame({KeyCode::Delete}, "x", draw);
    EXPECT_EQ(text, "axc");
    Gui::MoveCaretToEnd();
    Frame({}, "!", draw);
    EXPECT_EQ(text, "axc!");
}

TEST_F(GuiTest, KeyUsedBeforeTheFieldIsLeftAlone) {
    std::string text = "ab";
    Gui::FocusControl("field");
    // The callback sees the key before the field is drawn in the same pass, so using the event
    // there must hide it from the focused field.
    Frame({KeyCode::Backspace}, "", [&] {
        if (Gui::currentEvent().keyCode == KeyCode::Backspace) {
            Gui::currentEvent().Use();
        }
        Gui::SetNextControlName("field");
        Gui::TextField({0, 0, 100, 20}, text, style);
    });
    EXPECT_EQ(text, "ab");
}

TEST_F(GuiTest, MeasuringUsesTheFixedMetricWithoutRichTextTags) {
    style.fontSize = 10;
    const glm::vec2 size = Gui::CalcSize(style, "<color=#FFFFFF>abcd</color>\nab");
    EXPECT_FLOAT_EQ(size.x, 4 * 6.0f);
    EXPECT_FLOAT_EQ(size.y, 2 * 12.0f);
    // Ten characters need 60 units; at width 30 they wrap after 5, giving two lines. Without
    // wrapping the width is ignored and one line remains.
    style.wordWrap = true;
    EXPECT_FLOAT_EQ(Gui::CalcHeight(style, "abcdefghij", 30.0f), 2 * 12.0f);
    style.wordWrap = false;
    EXPECT_FLOAT_EQ(Gui::CalcHeight(style, "abcdefghij", 30.0f), 12.0f);
}

TEST_F(GuiTest, ScrollViewClampsItsOffsetToTheContent) {
    glm::vec2 scroll{0, 0};
    // Content 300 high in a view 100 high leaves at most 200 to scroll, so 500 becomes 200.
    // Content 90 wide fits the view, so the 5 becomes 0.
    Frame({}, "", [&] {
        scroll = Gui::BeginScrollView({0, 0, 100, 100}, {5, 500}, {0, 0, 90, 300});
        Gui::EndScrollView();
    });
    EXPECT_FLOAT_EQ(scroll.x, 0.0f);
    EXPECT_FLOAT_EQ(scroll.y, 200.0f);
}

TEST_F(GuiTest, RecordsCarryStyleColourAndPass) {
    style.name = "mine";
    Frame({}, "", [&] {
        Gui::color({1, 1, 1, 0.5f});
        Gui::Label({1, 2, 3, 4}, "hello", style);
        Gui::DrawImage({0, 0, 1, 1}, "box");
    });
    // The callback also ran in the Layout pass, yet two records are expected because just those of
    // the repaint are asked for.
    const auto repaint = backend.RepaintRecords();
    ASSERT_EQ(repaint.size(), 2u);
    EXPECT_EQ(repaint[0].kind, Kind::Label);
    EXPECT_EQ(repaint[0].text, "hello");
    EXPECT_EQ(repaint[0].style, "mine");
    EXPECT_FLOAT_EQ(repaint[0].color.a, 0.5f);
    EXPECT_EQ(repaint[0].rect, (engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(repaint[1].kind, Kind::Image);
    EXPECT_EQ(repaint[1].text, "box");
}

TEST_F(GuiTest, SkinFallsBackToTheDefaultEachPass) {
    engine::GuiSkin skin;
    skin.label.fontSize = 40;
    Frame({}, "", [&] {
        // Checked at the start of each pass: the skin set further down in the Layout pass must be
        // gone again when Repaint begins.
        EXPECT_NE(&Gui::skin(), &skin);
        Gui::skin(&skin);
        Gui::Label({0, 0, 1, 1}, "x");
    });
    EXPECT_EQ(backend.RepaintRecords()[0].fontSize, 40);
}

// With no backend set, the GUI draws into the default one, which a reset must empty: a press
// queued by one test (or run) is not answered in the next.
TEST(GuiDefaultBackendTest, AResetDropsWhatItDrewAndThePressesLeftQueued) {
    int presses = 0;
    auto frame = [&] {
        rs_test::BeginFrame();
        Gui::RunFrame([&] { presses += Gui::Button({0, 0, 10, 10}, "ok") ? 1 : 0; });
        rs_test::EndFrame();
    };
    engine::DefaultHeadlessGuiBackend().PressButton("ok");
    frame();
    // Shows first that a press does reach the default backend; otherwise the unchanged count after
    // the reset would prove nothing.
    ASSERT_EQ(presses, 1) << "the default backend did not take the press";
    ASSERT_FALSE(engine::DefaultHeadlessGuiBackend().records().empty());

    engine::DefaultHeadlessGuiBackend().PressButton("ok");
    engine::EngineState::Reset();
    EXPECT_TRUE(engine::DefaultHeadlessGuiBackend().records().empty());
    frame();
    EXPECT_EQ(presses, 1);
}

TEST(GuiSkinTest, FindStyleAnswersTheFirstMatch) {
    engine::GuiSkin skin;
    // Both styles have the same name, so comparing addresses is what tells the first match from
    // the second. An unknown name gives null.
    skin.customStyles.resize(2);
    skin.customStyles[0].name = "a";
    skin.customStyles[1].name = "a";
    EXPECT_EQ(skin.FindStyle("a"), &skin.customStyles[0]);
    EXPECT_EQ(skin.FindStyle("b"), nullptr);
}

}  // namespace
