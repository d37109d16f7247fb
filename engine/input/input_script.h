#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace engine {

// Scripted input for any backend, one command a line; '#' at the start of a line (or
// after the arguments of any command but `type`) starts a comment:
//   wait N             N frames pass before the next command (0: same frame)
//   press X Y          pointer button 0 goes down at pixel X, Y (origin bottom-left)
//   release X Y        pointer button 0 goes up at X, Y
//   press-on NAME      press / release at the screen point of the first active object of that
//   release-on NAME    name, seen through the main camera
//   key K              1, 2, 3, backquote, return, tab, up, down, a letter (and a few more)
//   type TEXT          the rest of the line, typed
//   button NAME        taps the centre of the UI button registered under that name, through the
//                      UI pointer route (a hidden or covered button is not pressed: a warning)
//   touch PHASE X Y [FINGER]
//                      a finger (0 unless given): began, moved, stationary, ended or canceled;
//                      several fingers may touch at once
//   screenshot FILE    a picture of the frame (not headless)
// Commands before a wait happen in the same frame, and reach the game in the order written. A
// byte-order mark at the start is skipped; the script may come from a pipe (/dev/stdin).
struct ScriptCommand {
    enum class Op {
        Wait,
        Press,
        Release,
        PressOn,
        ReleaseOn,
        Key,
        Type,
        Button,
        Touch,
        Screenshot
    };

    Op op = Op::Wait;
    int line = 0;
    int frames = 0;
    glm::vec2 position{0.0f, 0.0f};
    KeyCode key = KeyCode::None;
    TouchPhase phase = TouchPhase::Began;
    int finger = 0;  // touch
    std::string text;  // type, names, screenshot file
};

struct InputScript {
    std::string fileName;
    std::vector<ScriptCommand> commands;

    // False with `error` = "FILE:LINE: what is wrong" on the first bad line.
    static bool Parse(std::string_view text, std::string_view fileName, InputScript& out,
                      std::string& error);
    static bool Load(const std::filesystem::path& file, InputScript& out, std::string& error);
};

}  // namespace engine
