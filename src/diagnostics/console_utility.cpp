/*
 * Builds coloured texts and two- or three-column table lines and writes them to the console. The
 * builders share the static buffer sb: a public method clears it, the column helpers append to it
 * and WriteBuilder sends it out, so a helper called without that clear would add to the previous
 * line. Because sb is shared, calls must not overlap on different threads. Column widths are
 * counted in UTF-8 characters, not bytes.
 */
#include "src/diagnostics/console_utility.h"

#include <algorithm>

#include "src/console/console.h"
#include "src/diagnostics/color_tag.h"

std::string ConsoleUtility::sb;

namespace {

// Bytes after the first of a multi-byte character have the top bits 10. In the pair C3 A9, C3
// masks to C0 and starts a character, while A9 masks to 80 and continues it.
bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// Returns the whole opening tag, not bare digits, so the result can be passed to WrapInColor as
// its color.
std::string ConsoleUtility::ToHex(const engine::Color& color) {
    return diagnostics::ColorTag(color);
}

std::string ConsoleUtility::WrapInColor(std::string_view color, std::string_view value) {
    std::string result;
    WrapInColor(color, value, result);
    return result;
}

// color must be a complete opening tag, since only the closing one is added here. result is
// overwritten, and the returned count includes the tags: "<color=#FF0000>" with "Hi" gives 15 + 2
// + 8 = 25.
int ConsoleUtility::WrapInColor(std::string_view color, std::string_view value,
                                std::string& result) {
    sb.clear();
    sb.append(color).append(value).append(diagnostics::kColorTagEnd);
    result = sb;
    return CharacterCount(result);
}

std::string ConsoleUtility::DeNewLine(std::string_view message) {
    sb.clear();
    for (const char c : message) {
        if (c == '\n') {
            // Each line break becomes a column separator, which keeps a message of several lines
            // on one line.
            sb.append(COLUMN_SEPARATOR);
        } else {
            sb.push_back(c);
        }
    }
    return sb;
}

void ConsoleUtility::Print(std::string_view line) {
    console::Console::WriteLine(std::string(line));
}

void ConsoleUtility::RegisterCommand(const std::string& name, const std::string& description,
                                     const void* owner, console::CommandCallback callback) {
    console::Console::AddCommand(name, description, owner, std::move(callback));
}

int ConsoleUtility::CharacterCount(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// Returns a view into text, without a copy, so it is valid only as long as the caller's characters
// are.
std::string_view ConsoleUtility::CutToCharacters(std::string_view text, int count) {
    if (count <= 0) {
        return {};
    }
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // seen advances only on a byte that starts a character, and the cut falls just before the
        // first character too many, so none is split. With "aéb" and count 2 the loop stops at
        // 'b', index 3, and returns "aé".
        if (!IsUtf8Continuation(text[i]) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

// A negative column size counts as 0: the column then holds nothing.
void ConsoleUtility::AppendRowColumn(std::string_view text, int columnSize) {
    const int size = std::max(columnSize, 0);
    const std::string_view cut = CutToCharacters(text, size);
    sb.append(COLUMN_SEPARATOR).append(cut);
    // The cut text is never longer than size, so the difference cannot go negative before the
    // cast. "abc" in a column of 5 gets two spaces.
    sb.append(static_cast<std::size_t>(size - CharacterCount(cut)), SPACE);
}

void ConsoleUtility::AppendTitleColumn(std::string_view title, int columnSize) {
    const int size = std::max(columnSize, 0);
    const std::string_view cut = CutToCharacters(title, size);
    // Both sides get the same padding: "abc" in a column of 7 has two spaces before and two after.
    const std::size_t half = static_cast<std::size_t>((size - CharacterCount(cut)) / 2);
    sb.append(half, SPACE).append(cut).append(half, SPACE);
    // Fills the place where a table row has its separator.
    sb.append(COLUMN_SEPARATOR.size(), SPACE);
}

void ConsoleUtility::WriteBuilder() {
    console::Console::WriteLine(sb);
}

void ConsoleUtility::PrintTableRow(std::string_view a, std::string_view b, int columnSize) {
    PrintTableRowIndividualSize(a, b, columnSize, columnSize);
}

void ConsoleUtility::PrintTableRow(std::string_view a, std::string_view b, std::string_view c,
                                   int columnSize) {
    PrintTableRowIndividualSize(a, b, c, columnSize, columnSize, columnSize);
}

// The columns are appended from left to right, each with its separator in front; sizes may differ,
// and longer texts are cut to their column.
void ConsoleUtility::PrintTableRowIndividualSize(std::string_view a, std::string_view b,
                                                 int columnSizeA, int columnSizeB) {
    sb.clear();
    AppendRowColumn(a, columnSizeA);
    AppendRowColumn(b, columnSizeB);
    // Closes the row, as AppendRowColumn writes a separator only before its text.
    sb.append(COLUMN_SEPARATOR);
    WriteBuilder();
}

void ConsoleUtility::PrintTableRowIndividualSize(std::string_view a, std::string_view b,
                                                 std::string_view c, int columnSizeA,
                                                 int columnSizeB, int columnSizeC) {
    sb.clear();
    AppendRowColumn(a, columnSizeA);
    AppendRowColumn(b, columnSizeB);
    AppendRowColumn(c, columnSizeC);
    sb.append(COLUMN_SEPARATOR);
    WriteBuilder();
}

void ConsoleUtility::PrintTableTitles(std::string_view aTitle, std::string_view bTitle,
                                      int columnSize) {
    PrintTableTitlesIndividualSize(aTitle, bTitle, columnSize, columnSize);
}

void ConsoleUtility::PrintTableTitles(std::string_view aTitle, std::string_view bTitle,
                                      std::string_view cTitle, int columnSize) {
    PrintTableTitlesIndividualSize(aTitle, bTitle, cTitle, columnSize, columnSize, columnSize);
}

void ConsoleUtility::PrintTableTitlesIndividualSize(std::string_view aTitle,
                                                    std::string_view bTitle, int columnSizeA,
                                                    int columnSizeB) {
    sb.clear();
    // Stands in for the separator that opens a table row, so the first title starts above the
    // first column's text.
    sb.append(COLUMN_SEPARATOR.size(), SPACE);
    AppendTitleColumn(aTitle, columnSizeA);
    AppendTitleColumn(bTitle, columnSizeB);
    WriteBuilder();
}

// Needs no closing step as rows do, because AppendTitleColumn already adds the gap after each
// title.
void ConsoleUtility::PrintTableTitlesIndividualSize(std::string_view aTitle,
                                                    std::string_view bTitle,
                                                    std::string_view cTitle, int columnSizeA,
                                                    int columnSizeB, int columnSizeC) {
    sb.clear();
    sb.append(COLUMN_SEPARATOR.size(), SPACE);
    AppendTitleColumn(aTitle, columnSizeA);
    AppendTitleColumn(bTitle, columnSizeB);
    AppendTitleColumn(cTitle, columnSizeC);
    WriteBuilder();
}
