#pragma once

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/render/color.h"
#include "src/console/command.h"

// Rich-text colour tags for the developer console and aligned tables printed into it.
// Texts are cut by whole UTF-8 characters; lengths count characters, not bytes. The operations
// share one text builder and are therefore not reentrant.
class ConsoleUtility {
public:
    ConsoleUtility() = delete;

    static constexpr std::string_view COLUMN_SEPARATOR = " | ";
    static constexpr char SPACE = ' ';

    // "<color=#RRGGBB>"
    static std::string ToHex(const engine::Color& color);
    // color + value + "</color>", where color is an opening tag as made by ToHex.
    static std::string WrapInColor(std::string_view color, std::string_view value);
    // The same text into `result`; answers its length in characters.
    static int WrapInColor(std::string_view color, std::string_view value, std::string& result);
    // Every "\n" replaced by " | ".
    static std::string DeNewLine(std::string_view message);

    static void Print(std::string_view line);
    // The object's text form: its ToString() when it has one, else what operator<< writes.
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Print(const T& object) {
        if constexpr (requires { object.ToString(); }) {
            Print(std::string_view(object.ToString()));
        } else {
            std::ostringstream text;
            text << object;
            Print(std::string_view(text.str()));
        }
    }

    static void RegisterCommand(const std::string& name, const std::string& description,
                                const void* owner, console::CommandCallback callback);

    static void PrintTableRow(std::string_view a, std::string_view b, int columnSize);
    static void PrintTableRow(std::string_view a, std::string_view b, std::string_view c,
                              int columnSize);
    static void PrintTableRowIndividualSize(std::string_view a, std::string_view b, int columnSizeA,
                                            int columnSizeB);
    static void PrintTableRowIndividualSize(std::string_view a, std::string_view b,
                                            std::string_view c, int columnSizeA, int columnSizeB,
                                            int columnSizeC);

    static void PrintTableTitles(std::string_view aTitle, std::string_view bTitle, int columnSize);
    static void PrintTableTitles(std::string_view aTitle, std::string_view bTitle,
                                 std::string_view cTitle, int columnSize);
    static void PrintTableTitlesIndividualSize(std::string_view aTitle, std::string_view bTitle,
                                               int columnSizeA, int columnSizeB);
    static void PrintTableTitlesIndividualSize(std::string_view aTitle, std::string_view bTitle,
                                               std::string_view cTitle, int columnSizeA,
                                               int columnSizeB, int columnSizeC);

    // The first `count` characters of `text` (all of it when shorter).
    static std::string_view CutToCharacters(std::string_view text, int count);
    static int CharacterCount(std::string_view text);

private:
    static void AppendRowColumn(std::string_view text, int columnSize);
    static void AppendTitleColumn(std::string_view title, int columnSize);
    static void WriteBuilder();

    static std::string sb;
};
