/*
 * Puts each message in a colour tag and hands it to the engine log as a message, warning or error;
 * the one-argument forms only choose a colour constant, so the tagging itself sits in three
 * methods.
 */
#include "src/diagnostics/dbg.h"

#include "engine/runtime/log.h"
#include "src/diagnostics/color_tag.h"

void Dbg::Log(std::string_view message, const engine::Color& style) {
    engine::Log::Message(diagnostics::WrapInColorTag(style, message));
}

void Dbg::LogWarning(std::string_view message, const engine::Color& style) {
    engine::Log::Warning(diagnostics::WrapInColorTag(style, message));
}

void Dbg::LogError(std::string_view message, const engine::Color& style) {
    engine::Log::Error(diagnostics::WrapInColorTag(style, message));
}

// The second argument selects the styled overload, so this call does not recurse.
void Dbg::Log(std::string_view message) {
    Log(message, kWhite);
}
void Dbg::LogYellow(std::string_view message) {
    Log(message, kYellow);
}
void Dbg::LogGreen(std::string_view message) {
    Log(message, kGreen);
}
void Dbg::LogCyan(std::string_view message) {
    Log(message, kCyan);
}
void Dbg::LogMagenta(std::string_view message) {
    Log(message, kMagenta);
}
void Dbg::LogWarning(std::string_view message) {
    LogWarning(message, kYellow);
}
void Dbg::LogError(std::string_view message) {
    LogError(message, kRed);
}
