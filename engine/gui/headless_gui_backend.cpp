/*
 * Measures text with a fixed character metric and stores control calls as records, so a GUI frame
 * can be checked without drawing it. BeginFrame empties the record list and takes over the queued
 * button presses. BeginPass then sets the pass's event, its click and whether it is recorded, and
 * the Draw and IsClicked calls that follow depend on that state. Both measuring functions count
 * through VisibleLength, so they agree on which characters take up room.
 */
#include "engine/gui/headless_gui_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine_state.h"

namespace engine {

namespace {

constexpr std::string_view kRichTextTags[] = {"<color=", "</color>", "<b>",    "</b>",
                                              "<i>",     "</i>",     "<size=", "</size>"};

// Length of the rich-text tag starting at `text[at]`, or 0 when none starts there.
std::size_t TagLengthAt(std::string_view text, std::size_t at) {
    for (const std::string_view tag : kRichTextTags) {
        if (text.compare(at, tag.size(), tag) != 0) {
            continue;
        }
        if (tag.back() == '>') {
            return tag.size();
        }
        // A tag with a value runs to the next '>': a colour tag with the value red at position 0
        // is searched from 7, closes at 10 and is 11 long. Without a '>' it is no tag, and its
        // characters count as visible.
        const std::size_t close = text.find('>', at + tag.size());
        return close == std::string_view::npos ? 0 : close - at + 1;
    }
    return 0;
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

template <class LineFn>
void ForEachLine(std::string_view text, LineFn&& onLine) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        onLine(text.substr(start,
                           end == std::string_view::npos ? std::string_view::npos : end - start));
        // What follows the last newline is a line even when empty, so an empty text is one line
        // high and a trailing newline adds one.
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace

std::size_t HeadlessGuiBackend::VisibleLength(std::string_view text, bool richText) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            if (const std::size_t tag = TagLengthAt(text, i); tag > 0) {
                i += tag;
                continue;
            }
        }
        if (!IsUtf8Continuation(text[i])) {
            ++length;
        }
        ++i;
    }
    return length;
}

glm::vec2 HeadlessGuiBackend::CalcSize(const GuiStyle& style, std::string_view text) const {
    const float fontSize = static_cast<float>(style.effectiveFontSize());
    std::size_t widest = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        widest = std::max(widest, VisibleLength(line, style.richText));
        ++lines;
    });
    return {static_cast<float>(widest) * kCharWidth * fontSize,
            static_cast<float>(lines) * kLineHeight * fontSize};
}

float HeadlessGuiBackend::CalcHeight(const GuiStyle& style, std::string_view text,
                                     float width) const {
    const float fontSize = static_cast<float>(style.effectiveFontSize());
    const float charWidth = kCharWidth * fontSize;
    // At font size 14 a character is 8.4 wide, so a width of 100 fits 11, and 25 visible
    // characters need (25 + 10) / 11 = 3 lines. The minimum of 1 also keeps the division below
    // from dividing by zero.
    const std::size_t perLine =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(width / charWidth)));
    std::size_t lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t length = VisibleLength(line, style.richText);
        lines += style.wordWrap && length > perLine ? (length + perLine - 1) / perLine : 1;
    });
    return static_cast<float>(lines) * kLineHeight * fontSize;
}

void HeadlessGuiBackend::Draw(Kind kind, const Rect& rect, std::string_view text,
                              const GuiStyle* style, const Color& color,
                              std::string_view controlName) {
    if (!recordingPass_) {
        return;
    }
    // Slots from recordCount_ on are left from earlier frames and get overwritten field by field,
    // which can reuse their string memory; records() hides those not yet rewritten.
    if (recordCount_ == records_.size()) {
        records_.emplace_back();
    }
    Record& record = records_[recordCount_++];
    record.kind = kind;
    record.rect = rect;
    record.text.assign(text);
    record.style.assign(style != nullptr ? std::string_view(style->name) : std::string_view());
    record.fontSize = style != nullptr ? style->effectiveFontSize() : 0;
    record.color = color;
    record.controlName.assign(controlName);
    record.pass = pass_;
    record.event = passEvent_;
}

// Matches by label alone; the position plays no part, so buttons sharing a label all match. An
// empty currentClick_ means no click, so a button without a label never matches.
bool HeadlessGuiBackend::IsClicked(const Rect& /*rect*/, std::string_view text) const {
    return !currentClick_.empty() && text == currentClick_;
}

void HeadlessGuiBackend::BeginFrame() {
    recordCount_ = 0;
    pass_ = -1;
    keyPassesRecorded_ = 0;
    recordingPass_ = true;
    // Presses queued once the frame has begun land in pendingClicks_ and wait for the next one.
    clicks_.swap(pendingClicks_);
    pendingClicks_.clear();
}

void HeadlessGuiBackend::BeginPass(int passIndex, const GuiEvent& event, int clickIndex) {
    pass_ = passIndex;
    // Copied now, so a later Use() on the event does not change what the records of this pass say.
    passEvent_ = event.type;
    if (passIndex == 0) {
        keyPassesRecorded_ = 0;
    }
    // The counter moves on key passes only: the first 64 are recorded, and passes of other types
    // are recorded however many keys came before.
    recordingPass_ = !event.isKey() || keyPassesRecorded_++ < kRecordedKeyPasses;
    if (clickIndex >= 0 && clickIndex < clickCount()) {
        currentClick_.assign(clicks_[static_cast<std::size_t>(clickIndex)]);
    } else {
        currentClick_.clear();
    }
}

void HeadlessGuiBackend::PressButton(std::string_view label) {
    pendingClicks_.emplace_back(label);
}

std::vector<HeadlessGuiBackend::Record> HeadlessGuiBackend::RepaintRecords() const {
    std::vector<Record> repaint;
    for (const Record& record : records()) {
        if (record.event == GuiEventType::Repaint) {
            repaint.push_back(record);
        }
    }
    return repaint;
}

std::vector<std::string> HeadlessGuiBackend::RepaintTexts(Kind kind) const {
    std::vector<std::string> texts;
    for (const Record& record : records()) {
        if (record.event == GuiEventType::Repaint && record.kind == kind) {
            texts.push_back(record.text);
        }
    }
    return texts;
}

namespace {

// In the engine state, so a reset forgets what the last run drew and the presses it left queued.
struct DefaultGuiBackendState {
    HeadlessGuiBackend backend;
};

}  // namespace

HeadlessGuiBackend& DefaultHeadlessGuiBackend() {
    return EngineState::Slot<DefaultGuiBackendState>().backend;
}

}  // namespace engine
