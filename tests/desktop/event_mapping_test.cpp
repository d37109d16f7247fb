/*
 * Feeds hand-built SDL events to an EventMapper and reads the outcome back through the engine's
 * Input queries. The mapper remembers which fingers are down from one Feed to the next, while
 * Input holds the state of the current frame, and InputFeed::BeginFrame moves on to the next one.
 * Presses, releases and touch phases therefore depend on where a test places BeginFrame between
 * its events. The input state is static and shared by the tests, so the fixture resets it on both
 * sides of each one. Positions go in from the top-left and come out as drawable pixels from the
 * bottom-left.
 */
#include "engine/desktop/event_mapping.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

// A repeat of 1 marks a key-down that the system generated because the key is being held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Coordinates are window points from the top-left. The last argument is the mouse id, which SDL
// sets to SDL_TOUCH_MOUSEID on events it derives from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, not points, so only the drawable
// size matters when they are converted.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 100 x 200 point window on a screen with two pixels per point.
ScreenMapping HighDpi() {
    // Window size first, then drawable size.
    return ScreenMapping{100, 200, 200, 400};
}

class EventMappingTest : public ::testing::Test {
protected:
    // The reset clears what an earlier test left in the static state; BeginFrame then opens the
    // frame that the first events fall into.
    void SetUp() override {
        InputFeed::Reset();
        InputFeed::BeginFrame();
    }
    void TearDown() override { InputFeed::Reset(); }
    // GoogleTest builds a new fixture for each test, so the mapper starts with no fingers down.
    EventMapper mapper;
};

struct KeyCase {
    const char* name;
    SDL_Keycode sdl;
    KeyCode key;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name << " (" << SDL_GetKeyName(c.sdl) << ")";
}

// Needs no fixture, since the lookup is a free function called without a mapper or a frame.
class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, MapsToTheEngineKey) {
    EXPECT_EQ(KeyCodeFromSdl(GetParam().sdl), GetParam().key);
}

// Letters and digits include both ends of their ranges, where an offset error would show. Keypad
// Enter shares a code with Return, and keys without an engine counterpart give None.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"BackQuote", SDLK_BACKQUOTE, KeyCode::BackQuote},
        KeyCase{"Return", SDLK_RETURN, KeyCode::Return},
        KeyCase{"KeypadEnterIsReturn", SDLK_KP_ENTER, KeyCode::Return},
        KeyCase{"Tab", SDLK_TAB, KeyCode::Tab}, KeyCase{"Up", SDLK_UP, KeyCode::UpArrow},
        KeyCase{"Down", SDLK_DOWN, KeyCode::DownArrow}, KeyCase{"LetterA", SDLK_a, KeyCode::A},
        KeyCase{"LetterZ", SDLK_z, KeyCode::Z}, KeyCase{"LetterM", SDLK_m, KeyCode::M},
        KeyCase{"Digit1", SDLK_1, KeyCode::Alpha1}, KeyCase{"Digit3", SDLK_3, KeyCode::Alpha3},
        KeyCase{"Digit0", SDLK_0, KeyCode::Alpha0}, KeyCase{"Digit9", SDLK_9, KeyCode::Alpha9},
        KeyCase{"Backspace", SDLK_BACKSPACE, KeyCode::Backspace},
        KeyCase{"Escape", SDLK_ESCAPE, KeyCode::Escape},
        KeyCase{"F5IsNone", SDLK_F5, KeyCode::None},
        KeyCase{"LeftShiftIsNone", SDLK_LSHIFT, KeyCode::None}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(EventMappingTest, KeysGoDownAndUpAndHeldGameKeysDoNotRepeat) {
    mapper.Feed(Key(SDL_KEYDOWN, SDLK_BACKQUOTE), HighDpi());
    mapper.Feed(Key(SDL_KEYDOWN, SDLK_BACKQUOTE, 1), HighDpi());
    mapper.Feed(Key(SDL_KEYDOWN, SDLK_BACKSPACE), HighDpi());
    mapper.Feed(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1), HighDpi());
    mapper.Feed(Key(SDL_KEYDOWN, SDLK_F5), HighDpi());
    const auto events = Input::keyEvents();
    // Five key-downs leave three events: BackQuote once because its repeat is dropped, Backspace
    // twice because its repeat counts, and F5 not at all because it maps to None.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], KeyCode::BackQuote);
    EXPECT_EQ(events[1], KeyCode::Backspace);
    EXPECT_EQ(events[2], KeyCode::Backspace);
    EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
    mapper.Feed(Key(SDL_KEYUP, SDLK_BACKQUOTE), HighDpi());
    EXPECT_FALSE(Input::GetKey(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::BackQuote));
}

TEST_F(EventMappingTest, TypedTextReachesTheInputString) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The SDL text field is a fixed char array, so the copy is bounded by its size. The Cyrillic
    // letter takes two bytes in UTF-8, which shows that the text arrives as bytes and not cut to
    // ASCII.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "я1");
    mapper.Feed(e, HighDpi());
    EXPECT_EQ(Input::inputString(), "я1");
}

TEST_F(EventMappingTest, MousePointsBecomeDrawablePixelsFromTheBottomLeft) {
    mapper.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 50), HighDpi());
    // x is 10 * 2 = 20; y is doubled and then flipped, 400 - 50 * 2 = 300.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(20.0f, 300.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 200;
    mapper.Feed(move, HighDpi());
    // The bottom-right corner of the window: x is 100 * 2 = 200 and y is 400 - 200 * 2 = 0.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200.0f, 0.0f));
    mapper.Feed(MouseButton(SDL_MOUSEBUTTONUP, 0, 0), HighDpi());
    // The release carries a position of its own and moves the pointer, here to the top-left
    // corner, without a motion event before it.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0.0f, 400.0f));
    // A mouse release shows in the same frame as its press, unlike the lift of a finger in
    // ATapWithinOneFrameIsAPressThenARelease.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(EventMappingTest, MouseEventsMadeUpFromTouchesAreDropped) {
    mapper.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 50, SDL_TOUCH_MOUSEID), HighDpi());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The position is dropped along with the button; otherwise it would read (20, 300).
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(EventMappingTest, ThePointerFollowsTheFirstFingerOnly) {
    mapper.Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), HighDpi());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // x is 0.25 * 200 = 50 and y is 400 - 0.25 * 400 = 300.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50.0f, 300.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50.0f, 300.0f));

    // A second finger is a touch of its own and leaves the pointer where the first one is.
    mapper.Feed(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f), HighDpi());
    mapper.Feed(Finger(SDL_FINGERMOTION, 12, 1.0f, 0.5f), HighDpi());
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50.0f, 300.0f));
    EXPECT_EQ(mapper.activeTouches(), 2);

    // Puts the lift in a later frame than the press, so that it is reported at once and not held
    // back as for a tap.
    InputFeed::BeginFrame();
    mapper.Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), HighDpi());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The lift moves the pointer to its own position before it rests there: 0.5 of 200 is 100, and
    // 400 - 0.5 * 400 is 200.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(mapper.activeTouches(), 1);

    // With the first finger gone, the second does not take the pointer over midway.
    InputFeed::BeginFrame();
    mapper.Feed(Finger(SDL_FINGERMOTION, 12, 0.0f, 0.0f), HighDpi());
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Had the second finger taken over, its move to the top-left corner would have put the pointer
    // at (0, 400).
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100.0f, 200.0f));
}

TEST_F(EventMappingTest, ATapWithinOneFrameIsAPressThenARelease) {
    mapper.Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), HighDpi());
    mapper.Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f), HighDpi());
    mapper.Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), HighDpi());
    ASSERT_EQ(Input::touchCount(), 1);
    // A finger shows one phase per frame, so the move and the lift wait and a reader polling once
    // a frame still sees the press.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50.0f, 300.0f)) << "where it went down";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Delivers the lift that was held back; no further event is fed.
    InputFeed::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The move shows up only now, as the place of the lift: 0.5 * 200 = 100.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 300.0f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventMappingTest, LosingTheFocusCancelsAndForgetsEveryFinger) {
    mapper.Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), HighDpi());
    mapper.Feed(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f), HighDpi());
    // Lets the Began phases pass first, so that the cancel falls in a frame of its own.
    InputFeed::BeginFrame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(mapper.Feed(lost, HighDpi()), EventMapper::Result::None);
    // The mapper forgets the fingers at once, while Input still lists both for this frame so that
    // their cancel can be seen.
    EXPECT_EQ(mapper.activeTouches(), 0);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "a cancel is no release";

    // Their lifts went to another window; the next finger is the only one and has the pointer.
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    mapper.Feed(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f), HighDpi());
    EXPECT_EQ(Input::touchCount(), 1);
    // Would fail if the mapper still counted finger 77 as down, because a later finger does not
    // get the pointer.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100.0f, 200.0f));
}

// After a focus loss the mapper no longer knows its fingers, so a late motion or lift from one of
// them arrives just like this.
TEST_F(EventMappingTest, AFingerNeverSeenGoingDownIsIgnored) {
    mapper.Feed(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), HighDpi());
    mapper.Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), HighDpi());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(EventMappingTest, MoreFingersThanTheEngineKeepsAreLeftOut) {
    // Each finger has its own id, so three more go down than can be kept.
    for (int i = 0; i < InputFeed::kMaxTouches + 3; ++i) {
        mapper.Feed(Finger(SDL_FINGERDOWN, 100 + i, 0.1f, 0.1f), HighDpi());
    }
    // Mapper and Input must stop at the same number, or one would track fingers that the other
    // does not know.
    EXPECT_EQ(mapper.activeTouches(), InputFeed::kMaxTouches);
    EXPECT_EQ(Input::touchCount(), InputFeed::kMaxTouches);
}

// The caller learns of these only through the value Feed returns. Window events share one type and
// are told apart by their inner event code, so a close gives Quit and a size change gives Resized.
TEST_F(EventMappingTest, ClosingTheWindowAsksToQuitAndResizesAreReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.Feed(quit, HighDpi()), EventMapper::Result::Quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(mapper.Feed(close, HighDpi()), EventMapper::Result::Quit);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(mapper.Feed(resized, HighDpi()), EventMapper::Result::Resized);
}

}  // namespace
}  // namespace engine::desktop
