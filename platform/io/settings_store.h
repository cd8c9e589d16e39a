#pragma once
// The persistent settings store: named 32-bit integers kept in DIR/settings.json.
//
// The file is a JSON object of integers, e.g. {"PlayerGoldTotal": 35}. Every flush
// replaces it atomically (write a temporary file beside it, sync, rename over it, sync the
// folder), so a crash leaves either the old file or the new one; a temporary file a killed run
// left is removed at the next opening. A settings file that is a link is read and saved through
// it: the temporary file goes beside the link's target, which is replaced.
//
// Reading keeps what it can: a key whose value is not a 32-bit integer (a string, a fraction, a
// number past the range) reads as absent, one warning names them, and the file as it was is
// copied aside (settings.json.broken-<time>), then the file is written again without them. A file that is not a JSON
// object at all, or is larger than 1 MB, is moved aside, never overwritten, and reading starts
// from defaults. One running game owns a data folder: the store holds an exclusive lock on
// DIR/.lock while it lives, and a second store on the same folder refuses to open.
// A folder that cannot be written (read-only media, no permission) still opens, read-only:
// the values are read, a warning says once that progress will not be kept, and nothing is
// ever written there (a broken file is left as it is, and Flush writes nothing).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class SettingsStore {
public:
    using Values = std::map<std::string, int32_t, std::less<>>;

    // Reads the text of a settings file into `values`: every key whose value reads as a 32-bit
    // integer (an integral float such as 35.0 or 1e3 too). The keys that do not read go to
    // `skipped`, each quoted with why. What is wrong when the text is not a JSON object at all
    // (values are then empty), else none.
    static std::optional<std::string> ParseText(std::string_view text, Values& values, std::vector<std::string>& skipped);

    explicit SettingsStore(std::filesystem::path dataDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Creates the folder, takes its lock and reads the file. False when the folder cannot
    // be made or locked or the file cannot be read; Error() then says why, naming the path.
    bool Open();
    // Opens without a folder, holding these values: nothing is read or written, no folder is
    // locked, and Flush keeps the values in memory only (a replay, which must not touch the
    // player's progress).
    void OpenInMemory(Values values);
    const std::string& Error() const { return error_; }
    // Open on a folder that cannot be written.
    bool ReadOnly() const { return readOnly_; }

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    const Values& All() const { return values_; }
    // Changes the value in memory; Flush writes it.
    void SetInt(std::string_view key, int32_t value);
    // Writes every value to the file. False (with an error line naming the path) when the
    // store is not open or the write fails; the file on disk is then as it was. A read-only
    // store writes nothing and says nothing more: false.
    bool Flush();
    // Sets several values and flushes them in one write: all of them are kept, or, when the write
    // fails, none (memory and file stay as they were). False when the write fails.
    bool WriteInts(const Values& changes);
    // Sets several values and flushes them in one write. When the write fails they stay in memory,
    // so the next write that succeeds keeps them. False when the write fails.
    bool SaveInts(const Values& changes);
    // Writes made since opening that reached the file.
    int WriteCount() const { return writeCount_; }
    // Progress is not being kept: the folder is read-only, or the last write failed.
    bool SavesFailing() const { return readOnly_ || lastWriteFailed_; }

    const std::filesystem::path& FilePath() const { return file_; }
    // Every file the store writes: the settings file, its lock and its temporary file.
    std::vector<std::filesystem::path> OwnFiles() const;

    // The store of the running game, set by the app; none when there is none.
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

private:
    std::filesystem::path LockPath() const { return dir_ / ".lock"; }
    std::filesystem::path TempPath() const { return file_.string() + ".tmp"; }
    bool Lock();
    bool Read();
    void FollowLink();
    std::filesystem::path AsidePath() const;
    bool MoveAside(std::string_view reason);
    bool KeepCopyAside(const std::vector<std::string>& skipped, std::string_view text);
    bool Write();
    void BecomeReadOnly(const std::string& reason);

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::filesystem::path link_;  // the link named settings.json, when file_ is its target
    Values values_;
    std::string error_;
    int lockFd_ = -1;
    bool open_ = false;
    bool readOnly_ = false;
    bool inMemory_ = false;
    bool lastWriteFailed_ = false;
    bool salvaged_ = false;  // read with some keys skipped, the file copied aside
    int writeCount_ = 0;
};

}  // namespace pf
