/*
 * Writes each generated text to a draft beside its target, optionally formats the draft, then
 * compares it with the file in place. An equal draft is deleted and a differing one is renamed
 * over the target. The first failure throws and ends the run, leaving files already handled in
 * place.
 */
#include "output_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace ecsgen {

namespace {

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first flushes the buffer, so a late write error still shows in the check below.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Runs clang-format in place on one file. The program is started directly (no shell), so paths
// are passed as they are.
void Format(const Formatter& formatter, const std::filesystem::path& file) {
    const std::string program = formatter.clangFormat.string();
    const std::string style = "--style=file:" + formatter.styleFile.string();
    const std::string target = file.string();
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + program);
    }
    if (pid == 0) {
        const char* argv[] = {program.c_str(), "-i", style.c_str(), target.c_str(), nullptr};
        execv(program.c_str(), const_cast<char* const*>(argv));
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and the nonzero code makes the parent throw.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost track of " + program);
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed on " + target);
    }
}

}  // namespace

WriteReport WriteFiles(const std::vector<GeneratedFile>& files, const std::filesystem::path& folder,
                       const Formatter& formatter) {
    std::filesystem::create_directories(folder);
    WriteReport report;
    for (const auto& file : files) {
        const auto target = folder / file.name;
        // The formatter picks the language from the extension, so the draft keeps it.
        const auto draft = folder / (".draft." + file.name);
        WriteAll(draft, file.text);
        if (!formatter.clangFormat.empty()) {
            Format(formatter, draft);
        }
        // Read back from disk because the formatter edits the draft in place.
        const std::string text = ReadAll(draft);
        // The existence test matters when the text is empty, since a missing target would also
        // read as empty.
        if (std::filesystem::exists(target) && ReadAll(target) == text) {
            std::filesystem::remove(draft);
            ++report.unchanged;
            continue;
        }
        // Draft and target share a folder, so the rename replaces the old file without copying.
        std::filesystem::rename(draft, target);
        ++report.written;
    }
    return report;
}

}  // namespace ecsgen
