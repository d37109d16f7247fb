/*
 * Keeps preferences as one JSON object in memory and writes the whole object out after a real
 * change. A store is backed by a file, by a PreferencesDocument or by nothing. Loading decides
 * persistent_, which tells Write() whether it may touch the backing, so content that could be
 * neither used nor moved aside is not overwritten. The typed setters go through Set(), which
 * checks the key, skips unchanged values and calls Write(). The static Preferences calls forward
 * to one process-wide store that Open() and UseMemory() replace.
 */
#include "engine/assets/preferences.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/assets/json_limits.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/float_text.h"
#include "engine/runtime/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Keys and string values are checked with this before they enter values_, because the JSON
// library's dump() throws on text that is not valid UTF-8.
bool ValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes after the lead byte, and cp gathers the bits of
        // the code point. For the bytes E2 82 AC, the lead gives n = 2 and cp = 0x2, the next byte
        // makes it 0x82 and the last 0x20AC, the euro sign.
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the last byte of the sequence and must lie inside the string: E2 82 alone has i
        // + n = 2 and size 2, so it is refused as cut short.
        if (i + n >= s.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses code points written with more bytes than they need (C0 80 gives cp = 0 with n =
        // 1, below 0x80), surrogates, and values past the end of Unicode.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += n + 1;
    }
    return true;
}

// A float as the shortest decimal that reads back as the same float, so the file shows 0.1
// rather than the double nearest to the float 0.1.
double ShortestDouble(float value) {
    return std::strtod(FloatText::Shortest(value).c_str(), nullptr);
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// On false, error holds an errno value; EEXIST tells the caller that the name is taken and another
// one may be tried.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& error) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    error = errno;
    // These two codes are what a file system or kernel without the flag gives, so they alone lead
    // on to the fallback; another code is a failure of the rename itself.
    if (error != EINVAL && error != ENOSYS) {
        return false;
    }
#endif
    // The file system cannot refuse to replace; check first instead.
    std::error_code ec;
    if (fs::exists(to, ec)) {
        error = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    error = errno;
    return false;
}

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(fs::path file) : path_(std::move(file)) {
    Load();
}

PreferencesStore::PreferencesStore(std::unique_ptr<PreferencesDocument> document)
    : document_(std::move(document)) {
    LoadDocument();
}

void PreferencesStore::LoadDocument() {
    std::string text;
    std::string failure;
    // Returning here leaves persistent_ off, so later changes do not write over a document that
    // could not be read.
    if (!document_->Read(text, failure)) {
        Log::Warning("preferences: " + document_->name() + " cannot be used (" + failure +
                     "); progress is kept in memory only this time");
        return;
    }
    persistent_ = true;
    if (text.empty()) {
        return;  // the first change writes it
    }
    std::string error;
    std::optional<nlohmann::json> read = ParseJsonWithinLimits(text, error);
    // Being valid JSON is not enough: [1, 2] parses but has no keys, so it is set aside too, with
    // a reason of its own.
    if (read && read->is_object()) {
        values_ = std::move(*read);
        return;
    }
    const std::string reason =
        read ? std::string("is not a JSON object") : "is not valid JSON (" + error + ")";
    std::string where;
    if (document_->SetAside(text, where, failure)) {
        Log::Warning("preferences: the document in " + document_->name() + " " + reason +
                     "; moved it to " + where + " and started afresh");
        return;
    }
    // Writing over text that could not be kept apart would lose it: this run stays in memory.
    persistent_ = false;
    Log::Warning("preferences: the document in " + document_->name() + " " + reason +
                 " and cannot be moved aside (" + failure +
                 "); it is left untouched and preferences are kept in memory only this time");
}

// writeFailed_ keeps the log to one warning per run of failures; a success clears it, so the next
// failure is reported again.
void PreferencesStore::WriteDocument(const std::string& text) {
    std::string failure;
    if (document_->Write(text, failure)) {
        writeFailed_ = false;
        return;
    }
    if (!writeFailed_) {
        Log::Warning("preferences: saving to " + document_->name() + " failed (" + failure +
                     "); the change is kept in memory");
    }
    writeFailed_ = true;
}

// Three cases end with persistent_ on: no file yet, a file that holds a JSON object, and a bad
// file that was moved aside. In the other cases the file stays as it is and Write() does nothing.
void PreferencesStore::Load() {
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    // A missing file can show up in ec as well as in the status; that is an ordinary first start
    // and not an error.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        Log::Warning("preferences: cannot look at " + path_.string() + " (" + ec.message() +
                     "); preferences are kept in memory only this run");
        return;
    }
    if (!fs::exists(status)) {
        persistent_ = true;  // the first change creates it
        RemoveStaleTemporaries();
        return;
    }
    if (!fs::is_regular_file(status)) {
        Log::Warning("preferences: " + path_.string() +
                     " is not a regular file; it is left untouched and preferences are kept in "
                     "memory only this run");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    // Read right after the open, before another call can change errno.
    const int openError = in ? 0 : errno;
    std::stringstream text;
    if (in) {
        // An empty file sets the fail bit on text and not on in, so it does not count as
        // unreadable. It goes on to the parser, which refuses empty text, and is then moved aside.
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        // Not being allowed to read a file says nothing about what is in it: it stays as it is.
        Log::Warning("preferences: " + path_.string() + " cannot be read" +
                     (openError != 0 ? " (" + ErrnoText(openError) + ")" : std::string()) +
                     "; it is left untouched and preferences are kept in memory only this run");
        return;
    }
    RemoveStaleTemporaries();
    std::string error;
    std::optional<nlohmann::json> read = ParseJsonWithinLimits(text.str(), error);
    if (!read) {
        // Saving is turned on only once the bad file has another name; otherwise the first save
        // would replace it.
        if (MoveAside("is not valid JSON (" + error + ")")) {
            persistent_ = true;
        }
        return;
    }
    nlohmann::json& parsed = *read;
    if (!parsed.is_object()) {
        if (MoveAside("is not a JSON object")) {
            persistent_ = true;
        }
        return;
    }
    values_ = std::move(parsed);
    persistent_ = true;
}

// A save that was killed between creating its temporary file and renaming it leaves the file
// behind; they would pile up with every such crash. Only the store's own pattern, beside its
// own file, and only files old enough that no save of another running game can still own them.
void PreferencesStore::RemoveStaleTemporaries() const {
    // The folder, the prefix and the suffix length must match the temporary name built in Write().
    // For prefs.json the prefix is ".prefs.json.tmp-", 16 characters, so a leftover has a name of
    // 22.
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    const std::string prefix = "." + path_.filename().string() + ".tmp-";
    constexpr std::size_t kSuffix = 6;  // mkstemp's XXXXXX
    const auto staleBefore = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    // The forms that take ec do not throw; a folder that cannot be listed just ends the clean-up.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kSuffix || !name.starts_with(prefix)) {
            continue;
        }
        std::error_code entryError;
        // is_regular_file follows links, so the second test is what keeps a link to a regular file
        // from being removed.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) {
            continue;
        }
        const auto modified = it->last_write_time(entryError);
        if (entryError || modified > staleBefore) {
            continue;
        }
        if (fs::remove(it->path(), entryError)) {
            Log::Notice("preferences: removed " + it->path().string() +
                        ", left over from a save that did not finish");
        }
    }
}

// Tries the name with ".corrupt", then ".corrupt.1" up to ".corrupt.999", so files set aside
// earlier are kept. True means that path_ is free again. The outcome is logged here in each case,
// so callers add no message.
bool PreferencesStore::MoveAside(const std::string& reason) {
    const std::string base = path_.string() + ".corrupt";
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = n == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(n));
        int error = 0;
        if (RenameNoReplace(path_, target, error)) {
            Log::Warning("preferences: " + path_.string() + " " + reason + "; moved it to " +
                         target.string() + " and started with empty preferences");
            return true;
        }
        // Both codes mean that the name is taken, ENOTEMPTY by a folder with something in it;
        // other codes end the search.
        if (error == EEXIST || error == ENOTEMPTY) {
            continue;
        }
        Log::Warning("preferences: " + path_.string() + " " + reason +
                     " and cannot be moved aside (" + ErrnoText(error) +
                     "); it is left as it is and preferences are kept in memory only this run");
        return false;
    }
    Log::Warning("preferences: " + path_.string() + " " + reason +
                 " and every name to move it aside to is taken; it is left as it is and "
                 "preferences are kept in memory only this run");
    return false;
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // A number stored as a float is not converted: 3.0 gives the default.
    if (it == values_.end() || !it->is_number_integer()) {
        return defaultValue;
    }
    // The parser stores integers without a minus sign as unsigned, and is_number_integer() is true
    // for both kinds. They need separate range checks: 18446744073709551615 read as a signed
    // 64-bit value would become -1 and pass.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT32_MAX) ? static_cast<int>(u) : defaultValue;
    }
    const auto i = it->get<std::int64_t>();
    return i >= INT32_MIN && i <= INT32_MAX ? static_cast<int>(i) : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    // Integers are accepted too, so a 1 in the file reads as 1.0.
    if (it == values_.end() || !it->is_number()) {
        return defaultValue;
    }
    // A number beyond the float range (the file is outside input) reads as absent.
    const double d = it->get<double>();
    // Compared while still a double, because casting a value outside the float range, such as
    // 1e300, is undefined.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return defaultValue;
    }
    return static_cast<float>(d);
}

std::string PreferencesStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) {
        return defaultValue;
    }
    return it->get<std::string>();
}

bool PreferencesStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    // JSON has no form for NaN or infinity; the library would write null, which GetFloat() then
    // reads as absent.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: the value for \"" + key +
                     "\" is not a finite number and is not stored");
        return;
    }
    Set(key, ShortestDouble(value));
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    if (!ValidUtf8(value)) {
        Log::Warning("preferences: the value for \"" + key +
                     "\" is not valid UTF-8 text and is not stored");
        return;
    }
    Set(key, value);
}

void PreferencesStore::Set(const std::string& key, nlohmann::json value) {
    if (!ValidUtf8(key)) {
        Log::Warning("preferences: a key that is not valid UTF-8 text is refused");
        return;
    }
    // Only a real change is written. Signed and unsigned integers are one kind (a stored 3
    // reads back unsigned); an integer and a float are not, even when equal.
    auto it = values_.find(key);
    // The library's == finds 1 and 1.0 equal, hence the second test. Without it, SetInt() with 1
    // over a stored 1.0 would be skipped, and GetInt() would go on giving its default.
    if (it != values_.end() && *it == value &&
        it->is_number_integer() == value.is_number_integer()) {
        return;
    }
    // The value in memory changes first and stays when the write fails. Since Write() sends the
    // whole object, the next write that succeeds carries this change as well.
    values_[key] = std::move(value);
    Write();
}

void PreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) {
        Write();
    }
}

void PreferencesStore::DeleteAll() {
    if (values_.empty()) {
        return;
    }
    // An empty object and not a null value, so that what is written is still a JSON object when it
    // is next loaded.
    values_ = nlohmann::json::object();
    Write();
}

void PreferencesStore::Save() {
    // Writes even when nothing has changed, which gives a save that failed earlier another try.
    Write();
}

// For a file, the text goes to a temporary file that is synced and then renamed over the real one,
// so a crash midway leaves the old content whole. The temporary file sits in the same folder
// because a rename cannot cross file systems.
void PreferencesStore::Write() {
    if (!persistent_) {
        return;
    }
    if (document_ != nullptr) {
        WriteDocument(values_.dump(2) + "\n");
        return;
    }
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    std::error_code ec;
    // The result is not looked at: when the folder is still missing, mkstemp fails below and
    // supplies the reason.
    fs::create_directories(folder, ec);

    const std::string text = values_.dump(2) + "\n";
    std::string tempName = (folder / ("." + path_.filename().string() + ".tmp-XXXXXX")).string();
    std::string failure;
    // Replaces the six X in place, so tempName holds the real file name from here on.
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        failure = "cannot create a file in " + folder.string() + " (" + ErrnoText(errno) + ")";
    } else {
        std::size_t written = 0;
        while (written < text.size()) {
            // write() may take only part of the text: if 60 of 100 bytes are taken, the next pass
            // sends the remaining 40.
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                failure = "cannot write (" + ErrnoText(errno) + ")";
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        // mkstemp makes the file 0600; preferences are the player's own.
        if (failure.empty() && ::fsync(fd) != 0) {
            failure = "cannot sync (" + ErrnoText(errno) + ")";
        }
        // Closing comes first in the condition so that it happens after a failed step too; its own
        // error counts only when there is no earlier reason to keep.
        if (::close(fd) != 0 && failure.empty()) {
            failure = "cannot close (" + ErrnoText(errno) + ")";
        }
        if (failure.empty() && std::rename(tempName.c_str(), path_.c_str()) != 0) {
            failure = "cannot replace the file (" + ErrnoText(errno) + ")";
        }
        // The temporary file goes as soon as a step has failed, so repeated failures do not pile
        // up files.
        if (!failure.empty()) {
            ::unlink(tempName.c_str());
        }
    }
    if (!failure.empty()) {
        if (!writeFailed_) {
            Log::Warning("preferences: saving " + path_.string() + " failed: " + failure +
                         "; the change is kept in memory");
        }
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
    // Syncing the folder makes the rename itself last through a power cut. A failure here is
    // passed over, as the new file is already in place.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// --- The process-wide store ---

namespace {

struct PreferencesState {
    // Begins without a backing, so the static calls work before Open() and keep their values in
    // memory.
    std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>();
};

// Returns the pointer itself by reference so that Open() and UseMemory() can put another store in
// its place.
std::unique_ptr<PreferencesStore>& Global() {
    return EngineState::Slot<PreferencesState>().store;
}

}  // namespace

// The reference is good until the next Open() or UseMemory(), which destroys the store behind it.
PreferencesStore& Preferences::store() {
    return *Global();
}
void Preferences::Open(const fs::path& file) {
    // The new store has finished loading before the assignment destroys the old one.
    Global() = std::make_unique<PreferencesStore>(file);
}
void Preferences::Open(std::unique_ptr<PreferencesDocument> document) {
    Global() = std::make_unique<PreferencesStore>(std::move(document));
}
void Preferences::UseMemory() {
    Global() = std::make_unique<PreferencesStore>();
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    return store().GetInt(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) {
    store().SetInt(key, value);
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}
void Preferences::SetFloat(const std::string& key, float value) {
    store().SetFloat(key, value);
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return store().GetString(key, defaultValue);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    store().SetString(key, value);
}
bool Preferences::HasKey(const std::string& key) {
    return store().HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
    store().DeleteKey(key);
}
void Preferences::DeleteAll() {
    store().DeleteAll();
}
void Preferences::Save() {
    store().Save();
}

// Relative values are passed over, so the result does not depend on the working folder. With
// XDG_DATA_HOME unset and HOME=/home/me it is /home/me/.local/share/railshapes/prefs.json; an
// empty path means that neither variable holds an absolute one.
fs::path Preferences::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "railshapes" / "prefs.json";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return fs::path(home) / ".local" / "share" / "railshapes" / "prefs.json";
    }
    return {};
}

}  // namespace engine
