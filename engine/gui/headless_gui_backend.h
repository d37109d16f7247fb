#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"

namespace engine {

// The GUI without a screen: text is measured with a fixed metric and every control call of the
// frame is recorded, so tests can see what was drawn and press buttons by their label.
//
// Every pass of a frame is recorded except key passes past the first kRecordedKeyPasses: a line
// of a million typed characters is a million passes, each drawing the growing text, and keeping
// them all would take memory growing with the square of the line's length.
//
// Metric: a character is 0.6 x font size wide and a line 1.2 x font size high; wrapping breaks a
// line after as many whole characters as fit (at least one). Rich-text tags are not counted.
class HeadlessGuiBackend final : public GuiBackend {
public:
    struct Record {
        Kind kind = Kind::Label;
        Rect rect;
        std::string text;
        std::string style;  // style name; empty for images and scroll view ends
        int fontSize = 0;   // effective font size of the style
        Color color;        // GUI colour at the call
        std::string controlName;
        int pass = 0;                               // index of the pass within the frame
        GuiEventType event = GuiEventType::Layout;  // the pass's event as it arrived
    };

    static constexpr int kRecordedKeyPasses = 64;
    static constexpr float kCharWidth = 0.6f;   // x font size
    static constexpr float kLineHeight = 1.2f;  // x font size

    glm::vec2 CalcSize(const GuiStyle& style, std::string_view text) const override;
    float CalcHeight(const GuiStyle& style, std::string_view text, float width) const override;
    void Draw(Kind kind, const Rect& rect, std::string_view text, const GuiStyle* style,
              const Color& color, std::string_view controlName) override;
    bool IsClicked(const Rect& rect, std::string_view text) const override;
    void BeginFrame() override;
    int clickCount() const override { return static_cast<int>(clicks_.size()); }
    void BeginPass(int passIndex, const GuiEvent& event, int clickIndex) override;

    // Clicks the first button labelled `label` in a MouseUp pass of the next frame.
    void PressButton(std::string_view label);

    // Every recorded call of the frame that ran last (or runs now), in call order.
    std::span<const Record> records() const { return {records_.data(), recordCount_}; }
    // The calls of the frame's Repaint pass: what the screen shows.
    std::vector<Record> RepaintRecords() const;
    // Labels (texts) of the Repaint pass's calls of one kind, in call order.
    std::vector<std::string> RepaintTexts(Kind kind) const;

    // Visible characters of a text: UTF-8 characters outside rich-text tags.
    static std::size_t VisibleLength(std::string_view text, bool richText);

private:
    std::vector<Record> records_;
    std::size_t recordCount_ = 0;  // records_ keeps its slots between frames
    std::vector<std::string> pendingClicks_;
    std::vector<std::string> clicks_;
    std::string currentClick_;
    int pass_ = -1;
    int keyPassesRecorded_ = 0;
    bool recordingPass_ = true;
    GuiEventType passEvent_ = GuiEventType::Layout;
};

// The backend the GUI uses until another is set.
HeadlessGuiBackend& DefaultHeadlessGuiBackend();

}  // namespace engine
