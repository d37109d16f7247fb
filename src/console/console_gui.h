#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gui/gui_style.h"
#include "engine/runtime/event.h"
#include "engine/ui/rect.h"
#include "src/console/console_options.h"

namespace console {

class ConsoleBackend;

// The visible half of the developer console: a panel that slides down from the top edge when
// the console key is pressed, the output lines as a scrolling list (newest at the bottom, a
// repeated line counted on its row), and a one-line input field with command history and
// completion, either classic (typed, with a suggestion list) or grouped (buttons per next word).
//
// Without a skin in the options the window uses a built-in one; a given skin that lacks one of
// the styles "suggestion", "suggestionActive" and "img_box" gets plain default styles in their
// place, with one warning.
//
// The size class (1..3: a third, half or three quarters of the screen) is the only state that
// survives a restart, under the preference "devconsole.size"; the value given is stored as it is
// and clamped only for use.
class ConsoleGui {
public:
    using Options = ConsoleGuiOptions;

    struct MsgData {
        std::string msg;
        int count = 0;  // how many times the same text arrived again right after it
    };

    static constexpr std::string_view INPUT_FIELD_NAME = "ifield";
    static constexpr std::string_view kSizePreference = "devconsole.size";

    // Raised with true when the console opens and false when it closes.
    static engine::Event<bool>& OnStateChanged();

    ConsoleGui(ConsoleBackend& backend, const Options& options);
    ~ConsoleGui();
    ConsoleGui(const ConsoleGui&) = delete;
    ConsoleGui& operator=(const ConsoleGui&) = delete;

    // Once per frame: the console key and the slide.
    void Update();
    // Once per GUI pass: the output list and the input field with its suggestions.
    void Draw();

    void SetSize(int size);
    void SetFontSize(int fontSize);
    void SetCommandButonScale(float scale);
    void Clear(const std::vector<std::string>& parameters);
    void OnWriteLine(const std::string& str);

    float ConsoleHeight() const;
    float ClosedPosition() const { return -(ConsoleHeight() + 20.0f); }
    engine::Rect inputFieldRect() const;

    // Read access for the console's report and for tests.
    // While rows have been dropped (Options::historyRows), the first row says how many.
    const std::vector<MsgData>& msgHistory() const { return msgHistory_; }
    std::size_t droppedRows() const { return droppedRows_; }
    bool consoleShown() const { return m_consoleShown; }
    bool drawConsole() const { return drawConsole_; }
    int consoleSize() const { return consoleSize_; }
    const std::string& console_input() const { return console_input_; }
    void console_input(std::string input) { console_input_ = std::move(input); }
    int currentSuggestionIndex() const { return currentSuggestionIndex_; }
    const std::string& currentSuggestion() const { return currentSuggestion_; }
    int currentCommandHistoryIndex() const { return currentCommandHistoryIndex_; }
    glm::vec2 consoleScrollPosition() const { return consoleScrollPosition_; }
    float console_currentPosition() const { return console_currentPosition_; }
    const engine::Rect& rect_console() const { return rect_console_; }
    const engine::GuiSkin& skin() const { return *skin_; }
    const engine::GuiStyle& suggestionStyle() const { return *suggestionStyle_; }
    const engine::GuiStyle& suggestionActiveStyle() const { return *suggestionActiveStyle_; }
    const std::string& img_box() const { return img_box_; }

private:
    void Toggle();
    void Slide();
    void DrawOutputList();
    void RowText(const MsgData& row);  // into sb
    // Brings the measured rows up to date with the message history.
    void MeasureRows(const engine::GuiStyle& label, float width);
    // False when a line failed and the pass must end.
    bool HandleInputField();
    bool HandleKey();
    bool DrawClassicSuggestions(const engine::Rect& field);
    bool DrawGroupedSuggestions(const engine::Rect& field);
    void ShowHistoryLine();
    void TypedCompletion();
    void GroupCompletion();
    // Runs a line; the input is emptied and the view scrolled also when it fails, and a failure
    // goes to the engine log. False when it failed.
    bool RunLine(std::string line);
    void ScrollToBottom();
    float ContentHeight();
    void FindStyles();

    Options m_options;
    std::shared_ptr<engine::GuiSkin> skin_;
    ConsoleBackend& m_backend;

    bool m_consoleShown = false;
    bool drawConsole_ = false;
    bool consoleWasOpened = false;
    bool InputToggleConsole = false;
    bool GUIToggleConsole = false;
    bool moveCursorToEnd = false;
    int consoleSize_ = 1;
    float m_lerpTime = 0.0f;
    engine::Rect rect_console_;
    float console_targetPosition = 0.0f;
    float console_currentPosition_ = 0.0f;
    glm::vec2 consoleScrollPosition_{0.0f, 0.0f};
    int currentSuggestionIndex_ = -1;
    std::string currentSuggestion_;
    int currentCommandHistoryIndex_ = -1;
    std::string console_input_;

    engine::GuiStyle* suggestionStyle_ = nullptr;
    engine::GuiStyle* suggestionActiveStyle_ = nullptr;
    std::string img_box_;
    // Plain styles standing in for the ones the skin lacks.
    engine::GuiStyle fallbackSuggestion_;
    engine::GuiStyle fallbackSuggestionActive_;

    std::string sb;  // scratch text of one suggestion or row
    std::string greycolorstr;
    std::vector<MsgData> msgHistory_;
    std::size_t droppedRows_ = 0;
    std::vector<std::string> shownLabels_;  // slots for the grouped labels shown in a pass

    // Content height of the output history, measured once per line while the label font and
    // the screen width stay the same.
    std::size_t measuredLines_ = 0;
    float measuredHeight_ = 0.0f;
    int measuredFontSize_ = -1;
    bool measuredWrap_ = false;
    float measuredWidth_ = -1.0f;

    // Heights of the message rows and their running sums (the bottom of each row, oldest
    // first), measured once per row for the same font, wrap and width.
    std::vector<float> rowHeights_;
    std::vector<float> rowBottoms_;
    int lastRowCount_ = 0;
    int rowsFontSize_ = -1;
    bool rowsWrap_ = false;
    float rowsWidth_ = -1.0f;
};

}  // namespace console
