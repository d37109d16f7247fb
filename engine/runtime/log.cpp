/*
 * Formats messages, writes them to a stream and tells the subscribers, with all shared state in
 * one engine slot. The named calls end in Write, which hands a message to the innermost LogHold if
 * there is one, and otherwise counts it, prints it and dispatches it, in that order. A dispatch
 * may write, subscribe and unsubscribe again: the depth counter stops nested dispatches, and
 * removed subscribers are nulled until the loop is over. A LogHold registers itself when made and
 * leaves the list when it ends; Release then sends its messages through Write again.
 */
#include "engine/runtime/log.h"

#include <unistd.h>

#include <array>
#include <vector>

#include "engine/runtime/engine_state.h"
#include "engine/runtime/rich_text.h"

namespace engine {
namespace {

struct LogState {
    std::FILE* output = stderr;
    bool colors = isatty(STDERR_FILENO) != 0;
    bool everyRow = true;
    // Indexed by the numeric value of LogType, so a new kind needs a larger array.
    std::array<int, 5> counts{};
    std::vector<ILogListener*> listeners;
    int dispatchDepth = 0;
    bool listenersRemoved = false;  // entries nulled during a dispatch, compacted after it
    std::string line;               // reused between messages
    std::string messageCopy;
    std::string traceCopy;
    std::vector<LogHold*> holds;  // innermost last
};

LogState& State() {
    return EngineState::Slot<LogState>();
}

std::string_view Prefix(LogType type, bool colors) {
    switch (type) {
        case LogType::Log:
            return {};
        case LogType::Warning:
            return colors ? "\x1b[33mwarning:\x1b[0m " : "warning: ";
        case LogType::Error:
            return colors ? "\x1b[31merror:\x1b[0m " : "error: ";
        case LogType::Exception:
            return colors ? "\x1b[31mexception:\x1b[0m " : "exception: ";
        case LogType::Assert:
            return colors ? "\x1b[31massertion failed:\x1b[0m " : "assertion failed: ";
    }
    return {};
}

// Tags are turned into colours or stripped in the message only; the stack trace is appended as it
// is, on a line of its own.
void AppendLine(std::string& out, LogType type, std::string_view text, std::string_view stackTrace,
                bool colors) {
    out.append(Prefix(type, colors));
    if (colors) {
        RichText::AppendAnsi(out, text);
    } else {
        RichText::AppendStripped(out, text);
    }
    if (!stackTrace.empty()) {
        out.append("\n  at ");
        out.append(stackTrace);
    }
}

}  // namespace

std::string Log::FormatLine(LogType type, std::string_view text, std::string_view stackTrace,
                            bool colors) {
    std::string out;
    AppendLine(out, type, text, stackTrace, colors);
    return out;
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace, bool notice) {
    LogState& s = State();
    if (!s.holds.empty()) {
        // The strings are copied because the caller's views may be gone by the time the hold is
        // released.
        s.holds.back()->held_.push_back({type, std::string(text), std::string(stackTrace), notice});
        return;
    }
    ++s.counts[static_cast<std::size_t>(type)];
    // `notice` matters to this test alone; listeners are not told of it.
    if (s.output != nullptr && (s.everyRow || notice || type != LogType::Log)) {
        s.line.clear();
        AppendLine(s.line, type, text, stackTrace, s.colors);
        s.line.push_back('\n');
        std::fwrite(s.line.data(), 1, s.line.size(), s.output);
        std::fflush(s.output);
    }
    // A message written from inside OnLogMessage has been counted and printed by now and ends
    // here, so it cannot overwrite the copies the outer dispatch is still handing out.
    if (s.dispatchDepth > 0 || s.listeners.empty()) {
        return;
    }

    ++s.dispatchDepth;
    s.messageCopy.assign(text);
    s.traceCopy.assign(stackTrace);
    // Listeners subscribed during the dispatch hear from the next message on.
    const std::size_t n = s.listeners.size();
    // Goes by index because a listener may subscribe another, and push_back can move the array.
    // Unsubscribe nulls entries during a dispatch instead of erasing them, so the first n
    // positions stay valid.
    for (std::size_t i = 0; i < n; ++i) {
        ILogListener* listener = s.listeners[i];
        if (listener == nullptr) {
            continue;
        }
        // A listener that throws must not take the log down with it, nor keep the others from
        // hearing the message.
        try {
            listener->OnLogMessage(s.messageCopy, s.traceCopy, type);
        } catch (const std::exception& e) {
            // Counted on top of the message being told: a warning whose listener throws adds one
            // Warning and one Exception.
            ++s.counts[static_cast<std::size_t>(LogType::Exception)];
            if (s.output != nullptr) {
                std::fprintf(s.output, "exception: a log listener failed: %s\n", e.what());
                std::fflush(s.output);
            }
        } catch (...) {
            ++s.counts[static_cast<std::size_t>(LogType::Exception)];
            if (s.output != nullptr) {
                std::fputs("exception: a log listener failed\n", s.output);
                std::fflush(s.output);
            }
        }
    }
    // Reached even when listeners throw, since both handlers swallow the exception; a depth left
    // above zero would keep later messages from every subscriber.
    --s.dispatchDepth;
    if (s.listenersRemoved) {
        std::erase(s.listeners, nullptr);
        s.listenersRemoved = false;
    }
}

void Log::Message(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Notice(std::string_view text) {
    Write(LogType::Log, text, {}, true);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Assertion(std::string_view text) {
    Write(LogType::Assert, text);
}
void Log::Exception(const std::exception& e, std::string_view where) {
    Write(LogType::Exception, e.what(), where);
}

void Log::Subscribe(ILogListener* listener) {
    if (listener == nullptr) {
        return;
    }
    LogState& s = State();
    // A listener is held once at most, so a second Subscribe changes nothing and one Unsubscribe
    // is enough.
    for (ILogListener* l : s.listeners) {
        if (l == listener) {
            return;
        }
    }
    s.listeners.push_back(listener);
}

void Log::Unsubscribe(ILogListener* listener) {
    LogState& s = State();
    // A reference to the stored pointer, so that the entry itself can be nulled while Write is
    // walking the list.
    for (ILogListener*& l : s.listeners) {
        if (l == listener) {
            if (s.dispatchDepth > 0) {
                l = nullptr;
                s.listenersRemoved = true;
            } else {
                std::erase(s.listeners, listener);
            }
            return;
        }
    }
}

int Log::count(LogType type) {
    return State().counts[static_cast<std::size_t>(type)];
}

void Log::ResetCounts() {
    State().counts.fill(0);
}

void Log::SetOutput(std::FILE* stream) {
    // The null test comes first because fileno must not be given a null stream.
    SetOutput(stream, stream != nullptr && isatty(fileno(stream)) != 0);
}

void Log::ShowEveryRow(bool every) {
    State().everyRow = every;
}

void Log::SetOutput(std::FILE* stream, bool colors) {
    LogState& s = State();
    s.output = stream;
    s.colors = colors;
}

LogHold::LogHold() {
    // The list keeps this object's address, so a hold must stay where it was made until it ends.
    State().holds.push_back(this);
}

LogHold::~LogHold() {
    // Without a Release before this, the kept messages are dropped unwritten.
    End();
}

void LogHold::End() {
    if (!active_) {
        return;
    }
    active_ = false;
    // Erased by value, not popped, so a hold that ends before an inner one takes out only itself.
    std::erase(State().holds, this);
}

std::string LogHold::firstError() const {
    for (const Held& h : held_) {
        if (h.type != LogType::Log && h.type != LogType::Warning) {
            return h.text;
        }
    }
    return {};
}

void LogHold::Release() {
    // Must come before the writes, or Write would put each message straight back into this hold.
    // If an outer hold is active, the messages move into that one.
    End();
    std::vector<Held> kept = std::move(held_);
    // A moved-from vector has unspecified contents; clearing it makes a second Release write
    // nothing.
    held_.clear();
    for (const Held& h : kept) {
        Log::Write(h.type, h.text, h.stackTrace, h.notice);
    }
}

}  // namespace engine
