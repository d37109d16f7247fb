/*
 * Shows the console as a panel that slides in from the edge of the screen, with its output rows,
 * an input field and suggestions for names. Update decides once per frame whether to open or close
 * and moves the panel; Draw then handles a GUI event, first the output list and then the keys, the
 * field and the suggestions. Output arrives through the backend's OnWriteLine event and is kept as
 * rows of this window's own, while RunLine sends finished lines back to the backend. The
 * suggestion drawn in one pass is what Return or Tab uses in a later one, so drawing and key
 * handling share currentSuggestion_ and its index.
 */
#include "src/console/console_gui.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/assets/preferences.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/runtime/log.h"
#include "engine/runtime/screen.h"
#include "engine/runtime/time.h"
#include "src/console/console_backend.h"
#include "src/diagnostics/color_tag.h"

namespace console {

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Dims the description of a suggestion that is not selected; kWhite afterwards restores the normal
// tint.
constexpr engine::Color kHalfAlpha{1.0f, 1.0f, 1.0f, 0.5f};

// The tolerance grows with the values but has a floor: around 1000 it is 0.001, and below 10 the
// fixed 0.00001 applies, so comparisons near zero still work.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}

// A computed font size truncated to an integer; values a player types that leave the integer
// range are held at its ends (and not-a-number gives 0) instead of overflowing.
int ToFontSize(double size) {
    // Tested first because clamp lets not-a-number through, and converting that to an integer is
    // undefined.
    if (std::isnan(size)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(size, kMin, kMax));
}

float ScreenWidth() {
    return static_cast<float>(engine::Screen::width());
}

// The dot-separated word of `name` at `index`, or an empty view when it has fewer words.
std::string_view WordAt(std::string_view name, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t dot = name.find('.', start);
        if (dot == std::string_view::npos) {
            return {};
        }
        start = dot + 1;
    }
    const std::size_t end = name.find('.', start);
    return name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Never less than 1: an empty text counts as one empty word, and "console." as two, the second
// still to be typed. DrawGroupedSuggestions relies on this when it subtracts 1.
std::size_t WordCount(std::string_view name) {
    return static_cast<std::size_t>(std::count(name.begin(), name.end(), '.')) + 1;
}

// The skin of a console given none: the plain styles plus the three the window looks for.
std::shared_ptr<engine::GuiSkin> BuiltInSkin() {
    auto skin = std::make_shared<engine::GuiSkin>();
    skin->name = "console";
    engine::GuiStyle suggestion;
    suggestion.name = "suggestion";
    engine::GuiStyle active = suggestion;
    active.name = "suggestionActive";
    active.background = "suggestion_active";
    engine::GuiStyle box;
    box.name = "img_box";
    box.background = "img_box";
    skin->customStyles = {suggestion, active, box};
    return skin;
}

void LogFailure(const std::exception_ptr& failure, const std::string& line) {
    // Throwing the stored exception again is the way to sort it by type. Both handlers turn it
    // into a log entry, so the failed line does not carry its exception further.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // An error, not an exception: a mistyped line is the player's slip, not a failure of
        // the run.
        engine::Log::Write(engine::LogType::Error, error.what(), "console line \"" + line + "\"");
    } catch (...) {
        engine::Log::Error("The console line \"" + line +
                           "\" failed with an error of unknown kind.");
    }
}

}  // namespace

// The event is created at the first call and shared by all consoles, so code can subscribe before
// one exists. It carries true on opening and false on closing.
engine::Event<bool>& ConsoleGui::OnStateChanged() {
    static engine::Event<bool> event;
    return event;
}

ConsoleGui::ConsoleGui(ConsoleBackend& backend, const Options& options)
    : m_options(options), skin_(options.skin), m_backend(backend) {
    // Must run before SetFontSize, which writes through the style pointers set here.
    FindStyles();
    greycolorstr = diagnostics::ColorTag(m_options.colors.suggestionGreyed);

    m_backend.OnWriteLine.Subscribe(this, [this](const std::string& line) { OnWriteLine(line); });

    // With nothing stored the value is 0, which SetSize raises to 1, the smallest panel.
    SetSize(engine::Preferences::GetInt(std::string(kSizePreference), 0));
    // Current and target position start equal, so the panel begins closed and at rest.
    console_currentPosition_ = console_targetPosition = ClosedPosition();
    SetFontSize(30);

    // The setters and the callback below capture `this` and are registered with it as owner, which
    // is the key the destructor uses to take them out again.
    m_backend.RegisterVariable<int>([this](int value) { SetFontSize(value); }, this,
                                    "console.fontSize", "");
    m_backend.RegisterVariable<float>([this](float value) { SetCommandButonScale(value); }, this,
                                      "console.btnScale", "");
    m_backend.RegisterVariable<int>([this](int value) { SetSize(value); }, this, "console.size",
                                    "Only 1,2,3");
    m_backend.RegisterCommand(
        "console.clr", this, [this](const std::vector<std::string>& words) { Clear(words); }, "");
}

// The backend holds callbacks that point to this object, so they are all withdrawn here. The
// backend must therefore be destroyed after the window.
ConsoleGui::~ConsoleGui() {
    m_backend.OnWriteLine.Unsubscribe(this);
    m_backend.UnregisterVariable<int>("console.fontSize", this);
    m_backend.UnregisterVariable<float>("console.btnScale", this);
    m_backend.UnregisterVariable<int>("console.size", this);
    m_backend.RemoveCommandIfExists("console.clr", this);
}

// Afterwards both suggestion pointers are set, either into the skin or to the fallback members,
// and later code uses them without a null check. They stay valid only while skin_ and its styles
// stay in place.
void ConsoleGui::FindStyles() {
    if (!skin_) {
        skin_ = BuiltInSkin();
    }
    suggestionStyle_ = skin_->FindStyle("suggestion");
    suggestionActiveStyle_ = skin_->FindStyle("suggestionActive");
    const engine::GuiStyle* box = skin_->FindStyle("img_box");

    std::string missing;
    // Joins the missing names with commas, so one warning covers them all.
    auto note = [&missing](std::string_view name) {
        missing.append(missing.empty() ? "" : ", ").append(name);
    };
    if (suggestionStyle_ == nullptr) {
        note("suggestion");
        fallbackSuggestion_.name = "suggestion";
        suggestionStyle_ = &fallbackSuggestion_;
    }
    if (suggestionActiveStyle_ == nullptr) {
        note("suggestionActive");
        fallbackSuggestionActive_.name = "suggestionActive";
        suggestionActiveStyle_ = &fallbackSuggestionActive_;
    }
    if (box == nullptr) {
        note("img_box");
    } else {
        img_box_ = box->background;
    }
    if (!missing.empty()) {
        engine::Log::Warning("Console skin lacks the styles " + missing +
                             "; plain default styles are used in their place.");
    }
}

void ConsoleGui::SetSize(int size) {
    // A value outside the three sizes is brought to the nearest: 7 gives 3, and 0 or less gives 1.
    consoleSize_ = std::clamp(size, 1, 3);
    engine::Preferences::SetInt(std::string(kSizePreference), size);
}

// A size of 30 gives 35 for suggestions, 30 for labels and buttons and 42 for the input field. It
// overwrites the suggestion size, so a scale set earlier by SetCommandButonScale is gone. The
// sizes are written into the skin itself, which others may share.
void ConsoleGui::SetFontSize(int fontSize) {
    // Added as a double, so that a size near the integer limit does not overflow before ToFontSize
    // can hold it.
    suggestionStyle_->fontSize = ToFontSize(static_cast<double>(fontSize) + 5.0);
    suggestionActiveStyle_->fontSize = suggestionStyle_->fontSize;
    skin_->label.fontSize = fontSize;
    skin_->button.fontSize = fontSize;
    // In single precision, as 30 x 1.4 must give 42.
    skin_->textField.fontSize = ToFontSize(static_cast<float>(fontSize) * 1.4f);
}

void ConsoleGui::SetCommandButonScale(float scale) {
    // Scales the present size, so calls build on each other: 35 with scale 2 becomes 70, and 0.5
    // after that brings back 35. Fractions are cut off, so 35 x 1.5 gives 52.
    suggestionStyle_->fontSize = ToFontSize(static_cast<float>(suggestionStyle_->fontSize) * scale);
}

// Empties the rows of this window; the backend's output history is not touched. The echo of the
// clearing command was written before it ran, so it goes as well.
void ConsoleGui::Clear(const std::vector<std::string>& /*parameters*/) {
    msgHistory_.clear();
    // The note of dropped rows is gone with the others, and a count above 0 would make OnWriteLine
    // take the first new row for it.
    droppedRows_ = 0;
    rowHeights_.clear();
    rowBottoms_.clear();
}

void ConsoleGui::OnWriteLine(const std::string& str) {
    if (!msgHistory_.empty() && msgHistory_.back().msg == str) {
        // The count holds the repeats after the first writing, so a line written three times in a
        // row has count 2.
        ++msgHistory_.back().count;
    } else {
        msgHistory_.push_back(MsgData{str, 0});
        // The note of dropped rows stands in the first row and is not itself dropped.
        const std::size_t note = droppedRows_ > 0 ? 1 : 0;
        // At least one row is kept, even with a limit of zero or below.
        const auto keep = static_cast<std::size_t>(std::max(1, m_options.historyRows));
        if (msgHistory_.size() - note > keep) {
            // Down to seven eighths of the limit, so the rows are measured again only once per
            // eighth of it.
            const std::size_t dropped = msgHistory_.size() - note - (keep - keep / 8);
            const auto from = msgHistory_.begin() + static_cast<std::ptrdiff_t>(note);
            msgHistory_.erase(from, from + static_cast<std::ptrdiff_t>(dropped));
            // The first drop adds an empty row in front, which the lines below fill; later drops
            // rewrite the note already there.
            if (note == 0) {
                msgHistory_.insert(msgHistory_.begin(), MsgData{});
            }
            droppedRows_ += dropped;
            msgHistory_.front() = MsgData{
                greycolorstr + "(" + std::to_string(droppedRows_) + " older rows dropped)" +
                              std::string(diagnostics::kColorTagEnd),
                          0};
            // The rows have moved to other indexes, so their stored heights no longer belong to
            // them. MeasureRows could miss this, since with a small limit the number of rows may
            // stay the same.
            rowHeights_.clear();
            rowBottoms_.clear();
        }
    }
    ScrollToBottom();
}

// On a screen 1080 high the sizes 1, 2 and 3 give 360, 540 and 810.
float ConsoleGui::ConsoleHeight() const {
    const float height = static_cast<float>(engine::Screen::height());
    switch (consoleSize_) {
        case 2:
            return height / 2.0f;
        case 3:
            return height / 4.0f + height / 2.0f;
        default:
            return height / 3.0f;
    }
}

engine::Rect ConsoleGui::inputFieldRect() const {
    // The field leaves room for the DEL button at its right: on a screen 1000 wide it runs from 5
    // to 895 and the button from 900 to 990. Longer text widens the field instead of being cut.
    engine::Rect field{5.0f, rect_console_.y + rect_console_.height + 5.0f, ScreenWidth() - 110.0f,
                       50.0f};
    const float textWidth = engine::Gui::CalcSize(skin_->textField, console_input_).x;
    if (textWidth > field.width) {
        field.width = textWidth + 10.0f;
    }
    return field;
}

void ConsoleGui::Update() {
    // Built anew each frame, so a changed screen or console size takes effect at once. The top
    // starts at 0, the open position, and Slide overwrites it while the panel moves.
    rect_console_ = engine::Rect{0.0f, 0.0f, ScreenWidth(), ConsoleHeight()};
    // True only from the Update that opens the window until the next one. In between it gives the
    // field the focus and stops the opening key press from closing the window again.
    consoleWasOpened = false;
    InputToggleConsole = engine::Input::GetKeyDown(m_options.ConsoleKey);
    // The press can arrive from the input system or from HandleInputField. Clearing both flags
    // together makes one press seen both ways toggle once.
    if (InputToggleConsole || GUIToggleConsole) {
        InputToggleConsole = false;
        GUIToggleConsole = false;
        Toggle();
    }
    Slide();
}

void ConsoleGui::Toggle() {
    if (m_consoleShown) {
        // Restarts the slide from wherever the panel is, so a toggle in mid-slide turns it round
        // without a jump.
        m_lerpTime = 0.0f;
        m_consoleShown = false;
        console_targetPosition = ClosedPosition();
        // A closed window keeps no keyboard: keys are the game's again (its shortcuts read them).
        if (engine::Gui::GetNameOfFocusedControl() == INPUT_FIELD_NAME) {
            engine::Gui::FocusControl("");
        }
        OnStateChanged().Raise(false);
    } else {
        console_targetPosition = 0.0f;
        OnStateChanged().Raise(true);
        m_consoleShown = true;
        m_lerpTime = 0.0f;
        console_input_.clear();
        consoleWasOpened = true;
        ScrollToBottom();
    }
}

void ConsoleGui::Slide() {
    const float tweenTime = m_options.TweenTime;
    if (!(tweenTime > 0.01f)) {
        // A slide this short never starts by the rule below: the panel jumps instead, so that
        // a console authored with no tween time still opens and closes.
        if (console_currentPosition_ != console_targetPosition) {
            console_currentPosition_ = console_targetPosition;
            rect_console_.y = console_currentPosition_;
            drawConsole_ = !Approximately(console_currentPosition_, ClosedPosition());
        }
        return;
    }
    // The slide counts as finished within a hundredth of a second of its end, and later frames
    // return here.
    if (!(m_lerpTime < tweenTime - 0.01f)) {
        return;
    }
    // The upper bound lets the last step reach exactly t = 1, which puts the panel on its target
    // however long the frame was.
    m_lerpTime = std::clamp(m_lerpTime + engine::Time::deltaTime(), 0.0f, tweenTime);
    const float t = std::clamp(m_lerpTime / tweenTime, 0.0f, 1.0f);
    // Each frame covers the share t of the distance still left, and t itself grows. With a tween
    // time of 0.5, frames of 0.1 and 400 to go, about 320, 192, 77, 15 and 0 remain.
    console_currentPosition_ += (console_targetPosition - console_currentPosition_) * t;
    rect_console_.y = console_currentPosition_;
    drawConsole_ = !Approximately(console_currentPosition_, ClosedPosition());
}

void ConsoleGui::Draw() {
    if (!drawConsole_) {
        return;
    }
    engine::Gui::skin(skin_.get());
    if (!m_consoleShown) {
        return;
    }
    DrawOutputList();
    if (m_consoleShown) {
        HandleInputField();
    }
}

void ConsoleGui::DrawOutputList() {
    const engine::GuiStyle& label = skin_->label;
    const float screenWidth = ScreenWidth();
    const float contentHeight = ContentHeight();
    const engine::Rect view{rect_console_.x, rect_console_.y, rect_console_.width - 10.0f,
                            contentHeight};
    consoleScrollPosition_ =
        engine::Gui::BeginScrollView(rect_console_, consoleScrollPosition_, view);
    // Must come before the row positions are read, as it brings rowBottoms_ up to date with
    // msgHistory_.
    MeasureRows(label, screenWidth);
    // Rows lie oldest first, ending at the bottom of the content; only those that reach into the
    // scrolled window are drawn, newest first, so a pass costs the same however long the
    // history is.
    const float rowsHeight = rowBottoms_.empty() ? 0.0f : rowBottoms_.back();
    // Pushes the rows down to the end of the content when they fill less than it: a panel of 300,
    // content of 200 and rows of 120 give an offset of 180, and the last row ends at 300.
    const float offset = std::max(rect_console_.height, contentHeight) - rowsHeight;
    const float windowTop = consoleScrollPosition_.y - offset;
    const float windowBottom = windowTop + rect_console_.height;
    // The bottoms are running sums and so in ascending order, as the binary search needs. With
    // rows 20 high, a window from 50 to 90 starts at index 2, whose bottom is 60, and the loop
    // below stops before index 5, whose top is 100.
    const auto first = static_cast<std::size_t>(
        std::upper_bound(rowBottoms_.begin(), rowBottoms_.end(), windowTop) - rowBottoms_.begin());
    std::size_t end = first;
    while (end < rowBottoms_.size() && rowBottoms_[end] - rowHeights_[end] < windowBottom) {
        ++end;
    }
    // The test looks at i before lowering it, so the unsigned index is safe to count down to 0 and
    // an empty range draws nothing.
    for (std::size_t i = end; i-- > first;) {
        RowText(msgHistory_[i]);
        const float height = rowHeights_[i];
        const float y = offset + rowBottoms_[i] - height;
        engine::Gui::DrawImage(engine::Rect{0.0f, y, screenWidth, height}, img_box_);
        engine::Gui::Label(engine::Rect{0.0f, y, view.width, height}, sb, label);
    }
    engine::Gui::EndScrollView();
}

// Leaves its result in sb, a buffer that the suggestions use too, so the text must be measured or
// drawn before the next use. Keeping one buffer avoids a new string for each row.
void ConsoleGui::RowText(const MsgData& row) {
    sb.assign(row.msg);
    if (row.count > 0) {
        sb.append("   x").append(std::to_string(row.count));
    }
}

void ConsoleGui::MeasureRows(const engine::GuiStyle& label, float width) {
    // Heights hold only for the font size, wrapping and width they were measured with. A change in
    // one of these, or fewer rows than measured, starts over from the first row.
    if (label.effectiveFontSize() != rowsFontSize_ || label.wordWrap != rowsWrap_ ||
        width != rowsWidth_ || msgHistory_.size() < rowHeights_.size()) {
        rowsFontSize_ = label.effectiveFontSize();
        rowsWrap_ = label.wordWrap;
        rowsWidth_ = width;
        rowHeights_.clear();
        rowBottoms_.clear();
    }
    // Only the newest row can change after it was measured: a repeat raises its count.
    if (!rowHeights_.empty() && rowHeights_.size() == msgHistory_.size() &&
        msgHistory_.back().count != lastRowCount_) {
        // Taken off so that the loop below measures it again: a count going from x9 to x10
        // lengthens the text and may wrap it to a further line.
        rowHeights_.pop_back();
        rowBottoms_.pop_back();
    }
    for (std::size_t i = rowHeights_.size(); i < msgHistory_.size(); ++i) {
        RowText(msgHistory_[i]);
        const float height = engine::Gui::CalcHeight(label, sb, width);
        rowHeights_.push_back(height);
        // The running sum gives each row's bottom edge; its top is the bottom less its height.
        rowBottoms_.push_back((rowBottoms_.empty() ? 0.0f : rowBottoms_.back()) + height);
    }
    lastRowCount_ = msgHistory_.empty() ? 0 : msgHistory_.back().count;
}

namespace {

// Whether a keyboard types `character` with `key` (with or without Shift, on the usual layout).
bool TypedBy(engine::KeyCode key, std::string_view character) {
    using engine::KeyCode;
    // A character of several bytes, or none, matches no key here.
    if (character.size() != 1) {
        return false;
    }
    const char c = character[0];
    const int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) {
        // Counts from A, so the key C gives 2 and matches 'c' and 'C'. This needs the letter keys
        // to have consecutive values.
        const int letter = k - static_cast<int>(KeyCode::A);
        return c == 'a' + letter || c == 'A' + letter;
    }
    switch (key) {
        case KeyCode::BackQuote:
            return c == '`' || c == '~';
        case KeyCode::Space:
            return c == ' ';
        case KeyCode::Alpha0:
            return c == '0';
        case KeyCode::Alpha1:
        case KeyCode::Alpha2:
        case KeyCode::Alpha3:
            return c == '1' + (k - static_cast<int>(KeyCode::Alpha1));
        // Each group of digits counts from its own first key: Alpha6 is 2 after Alpha4 and gives
        // '6'.
        case KeyCode::Alpha4:
        case KeyCode::Alpha5:
        case KeyCode::Alpha6:
        case KeyCode::Alpha7:
        case KeyCode::Alpha8:
        case KeyCode::Alpha9:
            return c == '4' + (k - static_cast<int>(KeyCode::Alpha4));
        default:
            return false;
    }
}

}  // namespace

// Gives false when a line run in this pass has failed, which ends the pass early. The keys are
// handled before the text field is drawn, so that Return, Tab and the arrows are used up before
// the field can see them.
bool ConsoleGui::HandleInputField() {
    engine::GuiEvent& event = engine::Gui::currentEvent();
    // The console key opens and closes the window; the character the keyboard types along with
    // it (its own event, after the key's) is never part of a line.
    if (event.type == engine::GuiEventType::KeyDown && event.keyCode == engine::KeyCode::None &&
        TypedBy(m_options.ConsoleKey, event.character)) {
        event.Use();
    }
    if (!consoleWasOpened && event.type == engine::GuiEventType::KeyDown &&
        event.keyCode == m_options.ConsoleKey) {
        engine::Gui::FocusControl("");
        // Only asks for the change; the next Update carries it out through Toggle.
        GUIToggleConsole = true;
        event.Use();
        return true;
    }
    if (event.type == engine::GuiEventType::KeyDown &&
        engine::Gui::GetNameOfFocusedControl() == INPUT_FIELD_NAME) {
        if (!HandleKey()) {
            return false;
        }
    }

    const engine::Rect field = inputFieldRect();
    // Names the control that comes next, so it must stand directly before the text field. The
    // focus checks and FocusControl use this name.
    engine::Gui::SetNextControlName(INPUT_FIELD_NAME);
    engine::Gui::TextField(field, console_input_, skin_->textField);
    // After completion or history has replaced the text, the caret goes behind it so that typing
    // carries on there. This has to follow the field whose caret it moves.
    if (moveCursorToEnd) {
        engine::Gui::MoveCaretToEnd();
        moveCursorToEnd = false;
    }
    const bool ok =
        m_options.classicRegim ? DrawClassicSuggestions(field) : DrawGroupedSuggestions(field);
    if (!ok) {
        return false;
    }
    if (consoleWasOpened) {
        engine::Gui::FocusControl(INPUT_FIELD_NAME);
    }
    return true;
}

// An index of -1 means that nothing is selected. Down moves through the suggestions unless history
// is being browsed, and Up moves through the history unless a suggestion is selected, so the two
// keys serve both lists. False is returned only when a line that was run has failed.
bool ConsoleGui::HandleKey() {
    engine::GuiEvent& event = engine::Gui::currentEvent();
    switch (event.keyCode) {
        case engine::KeyCode::Return:
            event.Use();
            if (currentSuggestionIndex_ == -1) {
                if (!console_input_.empty()) {
                    return RunLine(console_input_);
                }
            } else if (!currentSuggestion_.empty()) {
                // Copied out before the selection is reset, and reset before the run, so that the
                // next Return does not run the same suggestion again.
                std::string line = currentSuggestion_;
                currentSuggestion_.clear();
                currentSuggestionIndex_ = -1;
                return RunLine(std::move(line));
            }
            return true;
        case engine::KeyCode::Tab:
            event.Use();
            if (!m_options.classicRegim) {
                GroupCompletion();
            } else if (currentSuggestionIndex_ == -1) {
                TypedCompletion();
            } else {
                console_input_ = currentSuggestion_;
            }
            moveCursorToEnd = true;
            return true;
        case engine::KeyCode::DownArrow:
            event.Use();
            if (currentCommandHistoryIndex_ == -1) {
                // May step past the last suggestion; the drawing code then sets it back to 0.
                ++currentSuggestionIndex_;
            } else {
                // Moving down from the newest line, index 0, gives -1: browsing ends and the input
                // keeps its text.
                --currentCommandHistoryIndex_;
                ShowHistoryLine();
                moveCursorToEnd = true;
            }
            return true;
        case engine::KeyCode::UpArrow:
            event.Use();
            if (currentSuggestionIndex_ == -1) {
                ++currentCommandHistoryIndex_;
                ShowHistoryLine();
                moveCursorToEnd = true;
            } else {
                currentCommandHistoryIndex_ = -1;
                // Moving up from the first suggestion gives -1, so the next Up starts on the
                // history.
                --currentSuggestionIndex_;
            }
            return true;
        default:
            // Typing, or any key not handled above, ends both browsing and selection.
            currentCommandHistoryIndex_ = -1;
            currentSuggestionIndex_ = -1;
            return true;
    }
}

void ConsoleGui::ShowHistoryLine() {
    const auto& history = m_backend.commandHistory();
    const int count = static_cast<int>(history.size());
    // Index 0 is the newest line. With three lines, 0 shows history[2], and a step beyond the
    // oldest is held at 2, which shows history[0]. An empty history makes both bounds -1, still a
    // valid range for clamp.
    currentCommandHistoryIndex_ = std::clamp(currentCommandHistoryIndex_, -1, count - 1);
    if (count == 0 || currentCommandHistoryIndex_ == -1) {
        return;
    }
    console_input_ = history[static_cast<std::size_t>(count - 1 - currentCommandHistoryIndex_)];
}

bool ConsoleGui::DrawClassicSuggestions(const engine::Rect& field) {
    // An empty prefix would match every name, so nothing is listed until something is typed.
    if (console_input_.empty()) {
        return true;
    }
    const engine::GuiStyle& style = *suggestionStyle_;
    const engine::GuiStyle& activeStyle = *suggestionActiveStyle_;
    const float anchorX = field.x;
    const float anchorY =
        field.y + engine::Gui::CalcSize(skin_->textField, console_input_).y + 5.0f;

    const auto candidates = m_backend.commandsTrie().GetByPrefix(console_input_);
    const int count = static_cast<int>(std::distance(candidates.begin(), candidates.end()));
    if (currentSuggestionIndex_ > count - 1) {
        currentSuggestionIndex_ = 0;
    }
    int i = 0;
    for (const auto entry : candidates) {
        const std::string& candidate = entry.Value();
        // The typed part is greyed and the rest follows plainly: "console.s" against
        // "console.size" shows a grey "console.s" and then "ize". The min keeps substr from
        // throwing if a name were shorter than the input.
        sb.assign(greycolorstr)
            .append(console_input_)
            .append(diagnostics::kColorTagEnd)
            .append(std::string_view(candidate).substr(
                std::min(console_input_.size(), candidate.size())));
        const glm::vec2 size = engine::Gui::CalcSize(style, sb);
        const engine::Rect row{anchorX, anchorY + static_cast<float>(i) * size.y, size.x, size.y};
        const bool selected = i == currentSuggestionIndex_;
        if (selected) {
            engine::Gui::Label(row, candidate, activeStyle);
            // Remembered for the next key event, where Return runs it and Tab copies it into the
            // input.
            currentSuggestion_ = candidate;
        } else {
            engine::Gui::Label(row, sb, style);
        }
        const auto command = m_backend.masterDictionary().find(candidate);
        if (command != m_backend.masterDictionary().end() &&
            !command->second->description().empty()) {
            const std::string& description = command->second->description();
            engine::Gui::color(selected ? kWhite : kHalfAlpha);
            const glm::vec2 descriptionSize = engine::Gui::CalcSize(style, description);
            engine::Gui::Label(
                engine::Rect{row.x + size.x + 5.0f, row.y, descriptionSize.x, descriptionSize.y},
                description, style);
            engine::Gui::color(kWhite);
        }
        ++i;
    }
    return true;
}

// Offers the next dot-separated word of the matching names instead of whole names, with each word
// shown once. For "con" the names console.size and console.clr share the label "console."; for
// "console." they give "size" and "clr".
bool ConsoleGui::DrawGroupedSuggestions(const engine::Rect& field) {
    const engine::GuiStyle& style = *suggestionStyle_;
    const engine::GuiStyle& activeStyle = *suggestionActiveStyle_;
    const float screenWidth = ScreenWidth();
    if (engine::Gui::Button(
            engine::Rect{screenWidth - 100.0f, rect_console_.y + rect_console_.height + 5.0f, 90.0f,
                         50.0f},
            "DEL")) {
        // Cleared before the names are looked up, so this pass already lists suggestions for the
        // empty input.
        console_input_.clear();
    }

    const float anchorX = field.x;
    const float anchorY =
        field.y + engine::Gui::CalcSize(skin_->textField, console_input_).y + 5.0f;
    const std::size_t inputWords = WordCount(console_input_);
    const std::size_t inputLength = console_input_.size();

    const auto candidates = m_backend.commandsTrie().GetByPrefix(console_input_);
    const int count = static_cast<int>(std::distance(candidates.begin(), candidates.end()));
    if (currentSuggestionIndex_ > count - 1) {
        currentSuggestionIndex_ = 0;
    }
    // The label slots keep their strings from pass to pass, so showing labels allocates nothing.
    std::size_t shown = 0;
    int j = 0;
    for (const auto entry : candidates) {
        const std::string& candidate = entry.Value();
        // Each candidate begins with the input, so one of equal length is the input itself.
        if (candidate.size() == inputLength) {
            // The input is a whole name: offer to run it and nothing else.
            const float side = engine::Gui::CalcSize(style, "ENTER").x;
            if (engine::Gui::Button(engine::Rect{anchorX, anchorY + 20.0f, side, side}, "ENTER",
                                    style) &&
                !console_input_.empty()) {
                // Returns straight after the run, because the command may have added or removed
                // names in the trie this loop is walking.
                return RunLine(console_input_);
            }
            return true;
        }
        sb.assign(WordAt(candidate, inputWords - 1));
        // A trailing dot marks a group with further words below it.
        if (WordCount(candidate) > inputWords) {
            sb.push_back('.');
        }
        // Only the slots filled in this pass are searched; those behind them still hold labels
        // from earlier passes.
        const auto shownEnd = shownLabels_.begin() + static_cast<std::ptrdiff_t>(shown);
        if (std::find(shownLabels_.begin(), shownEnd, sb) != shownEnd) {
            continue;
        }
        if (shown == shownLabels_.size()) {
            shownLabels_.emplace_back();
        }
        shownLabels_[shown++].assign(sb);
        const glm::vec2 size = engine::Gui::CalcSize(style, sb);
        const engine::Rect rect{anchorX, anchorY + static_cast<float>(j) * size.y * 1.3f, size.x,
                                size.y * 1.3f};
        // The first label is the default, so Tab completes even when no suggestion is selected.
        if (j == 0) {
            currentSuggestion_ = sb;
        }
        if (j == currentSuggestionIndex_) {
            currentSuggestion_ = sb;
            engine::Gui::Label(rect, sb, activeStyle);
        } else if (engine::Gui::Button(rect, sb, style)) {
            currentSuggestion_ = sb;
            GroupCompletion();
            // The input has just changed and the remaining candidates belong to the old text, so
            // the pass stops here.
            return true;
        }
        ++j;
    }
    return true;
}

// Completes the first word by one group at a time: if the lookup finds console.size, "con" becomes
// "console.", and the next Tab gives the whole name.
void ConsoleGui::TypedCompletion() {
    const std::size_t space = console_input_.find(' ');
    const std::string_view word = std::string_view(console_input_).substr(0, space);
    const auto& master = m_backend.masterDictionary();
    if (master.empty()) {
        return;
    }
    const std::string& name = master.AutoCompleteLookup(word)->name();
    // Searches from the end of the typed word, so dots already typed do not stop the completion.
    // Starting at 1 at least keeps a leading dot from being taken as the end of a group.
    const std::size_t dot = name.find('.', std::max<std::size_t>(1, word.size()));
    std::string cut = dot == std::string::npos ? name : name.substr(0, dot + 1);
    // A group name shorter than the input would erase text: "con 12345" has 9 characters and
    // "console." only 8, so the input stays as it is.
    if (cut.size() < console_input_.size() && !cut.empty() && cut.back() == '.') {
        return;
    }
    console_input_ = std::move(cut);
}

// Replaces the word after the last dot with the suggestion: "console.b" is cut to "console", then
// gets the dot and "btnScale". Without a dot the suggestion replaces the whole input.
void ConsoleGui::GroupCompletion() {
    const std::size_t lastDot = console_input_.rfind('.');
    if (lastDot == std::string::npos) {
        console_input_ = currentSuggestion_;
    } else {
        console_input_.resize(lastDot);
        const std::size_t end = console_input_.find_last_not_of(" \t\n\v\f\r");
        console_input_.resize(end == std::string::npos ? 0 : end + 1);
        console_input_.append(".").append(currentSuggestion_);
    }
    currentSuggestion_.clear();
    moveCursorToEnd = true;
}

// The line is taken by value because callers pass console_input_, which is cleared below while the
// text is still needed for the failure message.
bool ConsoleGui::RunLine(std::string line) {
    std::exception_ptr failure;
    try {
        m_backend.ExecuteLine(line);
    } catch (...) {
        // Kept for later, so that the input is cleared and the view scrolled whether or not the
        // run failed.
        failure = std::current_exception();
    }
    console_input_.clear();
    ScrollToBottom();
    if (failure) {
        // The console keeps running: the failure ends this GUI pass and shows as an error line.
        LogFailure(failure, line);
        return false;
    }
    return true;
}

void ConsoleGui::ScrollToBottom() {
    consoleScrollPosition_ = glm::vec2(0.0f, ContentHeight());
}

// Measures the backend's output lines, not the rows of this window, where repeats share one row;
// DrawOutputList evens out the difference with its offset. The sum is kept between calls and only
// lines added since are measured. A changed font size, wrapping or width, or a shorter history,
// makes it start again from zero.
float ConsoleGui::ContentHeight() {
    const engine::GuiStyle& label = skin_->label;
    const float width = ScreenWidth();
    const auto& lines = m_backend.outputHistory();
    if (label.effectiveFontSize() != measuredFontSize_ || label.wordWrap != measuredWrap_ ||
        width != measuredWidth_ || lines.size() < measuredLines_) {
        measuredFontSize_ = label.effectiveFontSize();
        measuredWrap_ = label.wordWrap;
        measuredWidth_ = width;
        measuredLines_ = 0;
        measuredHeight_ = 0.0f;
    }
    for (; measuredLines_ < lines.size(); ++measuredLines_) {
        measuredHeight_ += engine::Gui::CalcHeight(label, lines[measuredLines_], width);
    }
    return measuredHeight_;
}

}  // namespace console
