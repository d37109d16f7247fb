#pragma once

#include <string_view>

#include "engine/render/color.h"

// Colour-tagged diagnostics into the engine log. Each call writes exactly one message,
// "<color=#RRGGBB>" + message + "</color>", at the level the name says. Reads no configuration.
class Dbg {
public:
    Dbg() = delete;

    static void Log(std::string_view message, const engine::Color& style);
    static void LogWarning(std::string_view message, const engine::Color& style);
    static void LogError(std::string_view message, const engine::Color& style);

    static void Log(std::string_view message);         // white
    static void LogYellow(std::string_view message);   // FFEB04
    static void LogGreen(std::string_view message);    // 00FF00
    static void LogCyan(std::string_view message);     // 00FFFF
    static void LogMagenta(std::string_view message);  // FF00FF
    static void LogWarning(std::string_view message);  // warning, yellow
    static void LogError(std::string_view message);    // error, red

    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
};
