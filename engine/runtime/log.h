#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

// Receives every message written to the log, on the thread that wrote it. The message keeps its
// rich-text tags; the stack trace says where it came from and may be empty.
struct ILogListener {
    virtual void OnLogMessage(const std::string& message, const std::string& stackTrace,
                              LogType type) = 0;

protected:
    ~ILogListener() = default;
};

// The engine log. Every message goes to stderr (colour tags become terminal colours when stderr
// is a terminal and are stripped otherwise) and then to the subscribers. A message written by a
// subscriber while it is being told of another reaches stderr and the counts but no subscriber,
// so two listeners that log about each other cannot loop. Main thread only.
struct Log {
    static void Message(std::string_view text);
    // A Log-kind line of the program's own that says what it is doing ("window open", "no
    // sound; playing silently"): the output shows it even when it leaves plain rows out.
    static void Notice(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Kind Exception, message = e.what(); `where` (e.g. "GameCore.Update on \"GameCore\"") goes
    // to the stack trace.
    static void Exception(const std::exception& e, std::string_view where = {});
    static void Assertion(std::string_view text);
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {},
                      bool notice = false);

    // Safe to call from inside OnLogMessage, for the listener itself or any other.
    static void Subscribe(ILogListener* listener);
    static void Unsubscribe(ILogListener* listener);

    // How many messages of each kind were written since start (or the last ResetCounts).
    static int count(LogType type);
    static void ResetCounts();

    // Where the text goes: stderr by default. `colors` says whether tags become ANSI colours;
    // SetOutput(stderr) alone decides by whether stderr is a terminal. Null silences the output.
    static void SetOutput(std::FILE* stream);
    static void SetOutput(std::FILE* stream, bool colors);
    // Whether the output shows every row (the default) or only warnings, errors and notices.
    // Subscribers (the console window, the run report) and the counts get every row either way.
    static void ShowEveryRow(bool every);

    // The line as written to the output for a message, without the line break.
    static std::string FormatLine(LogType type, std::string_view text, std::string_view stackTrace,
                                  bool colors);
};

// While a hold lives, what is written to the log is kept in it instead: no output, no
// subscriber, no count. For a caller that tells of a failure in its own words (one line that
// names the file and the reason, say) rather than leaving the parts on the log. Release writes
// what was kept after all, as it came. Holds nest; the innermost keeps. Main thread only.
class LogHold {
public:
    struct Held {
        LogType type;
        std::string text;
        std::string stackTrace;
        bool notice;
    };

    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    const std::vector<Held>& held() const { return held_; }
    // The text of the first error (or worse) kept, or empty.
    std::string firstError() const;
    // Ends the hold and writes what it kept to the log.
    void Release();

private:
    friend struct Log;
    void End();

    std::vector<Held> held_;
    bool active_ = true;
};

}  // namespace engine
