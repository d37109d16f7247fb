#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A persistent key-value store: strings, integers and floats by key. On disk it is one JSON
// object mapping each key to its value, rewritten atomically on every change (a temporary file
// in the same folder, flushed and synced, renamed over the old one, the folder synced), so a
// crash leaves the old file or the new one, never a mix.
//
// Opening a file that cannot be read or is not such an object moves it aside to
// "<file>.corrupt" (or ".corrupt.1", ".corrupt.2", ...) with one line in the log, and starts
// empty. A path that exists but is not a regular file is left alone: the store then lives in
// memory only and is never saved, as it is when a broken file cannot be moved aside.
//
// Entries of other JSON kinds found in a file are kept and written back, but read as absent.
//
// Where there are no files to keep (the browser), the same document lives in a
// PreferencesDocument instead, read at the start and written whole at the same moments.

// A place that holds the store's one document as text (the browser's storage).
class PreferencesDocument {
public:
    virtual ~PreferencesDocument() = default;
    // Where the document lives, for messages ("the browser's storage").
    virtual std::string name() const = 0;
    // The stored text into `text`, or an empty `text` when nothing is stored yet. False with the
    // reason when the place cannot be used at all (storage refused).
    virtual bool Read(std::string& text, std::string& failure) = 0;
    // Replaces the stored text; false with the reason (storage full or refused).
    virtual bool Write(const std::string& text, std::string& failure) = 0;
    // Keeps an unreadable text apart, so the fresh document does not overwrite it; false with
    // the reason when it cannot. `where` names the place it went.
    virtual bool SetAside(const std::string& text, std::string& where, std::string& failure) = 0;
};

class PreferencesStore {
public:
    // In memory only.
    PreferencesStore();
    explicit PreferencesStore(std::filesystem::path file);
    explicit PreferencesStore(std::unique_ptr<PreferencesDocument> document);

    const std::filesystem::path& path() const { return path_; }
    // Whether changes reach the file.
    bool persistent() const { return persistent_; }

    // A value of another kind under the key reads as absent; GetFloat also reads integers.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    // Non-finite values are refused with a warning.
    void SetFloat(const std::string& key, float value);
    // Keys and values must be valid UTF-8 (JSON text); others are refused with a warning.
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file now (it is written on every change anyway).
    void Save();

    const nlohmann::json& values() const { return values_; }

private:
    void Load();
    void LoadDocument();
    void WriteDocument(const std::string& text);
    bool MoveAside(const std::string& reason);
    void RemoveStaleTemporaries() const;
    void Set(const std::string& key, nlohmann::json value);
    void Write();

    std::filesystem::path path_;
    std::unique_ptr<PreferencesDocument> document_;
    nlohmann::json values_ = nlohmann::json::object();
    bool persistent_ = false;
    bool writeFailed_ = false;  // warn once per run of failures
};

// The process-wide store the game uses. Until Open names a file it lives in memory.
struct Preferences {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Replaces the process-wide store with one on `file`.
    static void Open(const std::filesystem::path& file);
    // Replaces it with a store whose document lives in `document`.
    static void Open(std::unique_ptr<PreferencesDocument> document);
    // Replaces it with an empty store in memory.
    static void UseMemory();
    static PreferencesStore& store();
    // $XDG_DATA_HOME/railshapes/prefs.json, else ~/.local/share/railshapes/prefs.json; empty
    // when neither variable gives an absolute folder.
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
