#include "platform/io/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/base/file_text.h"
#include "platform/io/json_text.h"
#include "platform/base/log.h"
#include "platform/base/quoted_name.h"

namespace pf {

namespace fs = std::filesystem;
// The program's one JSON type: each other one is a second copy of the parser in the page's code.
// Written from the sorted values, the file keeps its keys in order.
using Json = nlohmann::ordered_json;

namespace {

SettingsStore* s_currentStore = nullptr;

// The faults of a folder or file that may be read but not written.
bool CannotWrite(int error) { return error == EACCES || error == EROFS || error == EPERM; }

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The largest settings file read: a game's store holds a few hundred short keys.
constexpr std::uintmax_t kMostFileBytes = std::uintmax_t{1} << 20;
// Keys named in one message; the rest are counted.
constexpr size_t kMostKeysNamed = 10;

// The value as a 32-bit integer, an integral float (35.0, 1e3) included; else why it is not one.
std::optional<std::string> ReadInt32(const Json& value, int32_t& out) {
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(kMost)) return "outside the 32-bit integer range";
        out = static_cast<int32_t>(value.get<uint64_t>());
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n < kLeast || n > kMost) return "outside the 32-bit integer range";
        out = static_cast<int32_t>(n);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!(std::floor(d) == d)) return "not a whole number";
        if (d < static_cast<double>(kLeast) || d > static_cast<double>(kMost)) return "outside the 32-bit integer range";
        out = static_cast<int32_t>(d);
        return std::nullopt;
    }
    return "not a number";
}

// "\"A\" (not a number), \"B\" (…) and 3 more", for one warning.
std::string NameSkipped(const std::vector<std::string>& skipped) {
    std::string names;
    for (size_t i = 0; i < skipped.size() && i < kMostKeysNamed; ++i) names += (i ? ", " : "") + skipped[i];
    if (skipped.size() > kMostKeysNamed) names += " and " + std::to_string(skipped.size() - kMostKeysNamed) + " more";
    return names;
}

// Writes text to path and syncs it to storage; an error text on failure.
std::optional<std::string> WriteSynced(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + path.string() + ": " + ErrnoText();
    std::optional<std::string> problem;
    size_t written = 0;
    while (!problem && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = "cannot write " + path.string() + ": " + ErrnoText();
        else written += static_cast<size_t>(n);
    }
    if (!problem && ::fsync(fd) != 0) problem = "cannot sync " + path.string() + ": " + ErrnoText();
    if (::close(fd) != 0 && !problem) problem = "cannot close " + path.string() + ": " + ErrnoText();
    return problem;
}

// Makes a rename inside dir durable. Filesystems that cannot sync a folder say EINVAL.
std::optional<std::string> SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder " + dir.string() + ": " + ErrnoText();
    std::optional<std::string> problem;
    if (::fsync(fd) != 0 && errno != EINVAL) problem = "cannot sync folder " + dir.string() + ": " + ErrnoText();
    ::close(fd);
    return problem;
}

}  // namespace

SettingsStore::SettingsStore(fs::path dataDir) : dir_(std::move(dataDir)), file_(dir_ / "settings.json") {}

SettingsStore::~SettingsStore() {
    if (s_currentStore == this) s_currentStore = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
}

bool SettingsStore::Open() {
    if (open_) return true;
    error_.clear();
    open_ = Lock() && Read();
    // A salvaged file is written again at once without the keys that did not read, so the next
    // start neither warns again nor copies it aside again.
    if (open_ && salvaged_) Flush();
    return open_;
}

void SettingsStore::OpenInMemory(Values values) {
    values_ = std::move(values);
    inMemory_ = true;
    open_ = true;
}

void SettingsStore::BecomeReadOnly(const std::string& reason) {
    readOnly_ = true;
    LogWarning("the data folder " + dir_.string() + " cannot be written (" + reason +
               "): you can play, but progress will not be kept");
}

bool SettingsStore::Lock() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec && CannotWrite(ec.value())) {
        BecomeReadOnly(ec.message());  // no folder, so nothing to read either
        return true;
    }
    if (ec) {
        error_ = "cannot create the data folder " + dir_.string() + ": " + ec.message();
        return false;
    }
    const fs::path lockPath = LockPath();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    std::string readOnlyReason;
    if (fd < 0 && CannotWrite(errno)) {
        readOnlyReason = ErrnoText();
        // A lock file left by an earlier run still locks when opened for reading. Without one the
        // folder stays unlocked, which is harmless: this store never writes.
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            BecomeReadOnly(readOnlyReason);
            return true;
        }
    }
    if (fd < 0) {
        error_ = "cannot open the lock file " + lockPath.string() + ": " + ErrnoText();
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK
                     ? "the data folder " + dir_.string() + " is in use by another running game"
                     : "cannot lock the data folder " + dir_.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    if (readOnlyReason.empty() && ::faccessat(AT_FDCWD, dir_.c_str(), W_OK, AT_EACCESS) != 0 && CannotWrite(errno))
        readOnlyReason = ErrnoText();
    if (!readOnlyReason.empty()) BecomeReadOnly(readOnlyReason);
    return true;
}

bool SettingsStore::Read() {
    values_.clear();
    FollowLink();
    std::error_code ec;
    if (!readOnly_ && fs::is_regular_file(TempPath(), ec)) fs::remove(TempPath(), ec);  // left by a killed run
    const fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (status.type() == fs::file_type::regular && fs::file_size(file_, ec) > kMostFileBytes)
        return MoveAside("larger than " + std::to_string(kMostFileBytes >> 20) + " MB");
    std::string readError;
    const std::optional<std::string> text = ReadFileText(file_, readError, kMostFileBytes);
    if (!text) {
        // Not moved aside: what stands there is not a settings file that went bad.
        error_ = "the settings file " + file_.string() + " " + readError;
        return false;
    }
    std::vector<std::string> skipped;
    if (const std::optional<std::string> problem = ParseText(*text, values_, skipped)) return MoveAside(*problem);
    if (!skipped.empty()) return KeepCopyAside(skipped, *text);
    return true;
}

void SettingsStore::FollowLink() {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file_, ec))) return;
    // Saved next to the link's target, so the link stays a link and the target gets every save.
    fs::path target = fs::canonical(file_, ec);
    if (ec) {
        const fs::path named = fs::read_symlink(file_, ec);
        if (ec) return;
        target = (named.is_absolute() ? named : dir_ / named).lexically_normal();
    }
    LogInfo("the settings file " + file_.string() + " is a link: reading and saving " + target.string());
    link_ = file_;
    file_ = target;
}

std::optional<std::string> SettingsStore::ParseText(std::string_view text, Values& values,
                                                    std::vector<std::string>& skipped) {
    values.clear();
    skipped.clear();
    Json document;
    if (std::string parseError; !ParseJsonText(text, document, parseError)) return "not valid JSON: " + parseError;
    if (!document.is_object()) return "not a JSON object";
    for (const auto& [key, value] : document.items()) {
        int32_t n = 0;
        if (const std::optional<std::string> why = ReadInt32(value, n))
            skipped.push_back(QuoteName(key) + " (" + *why + ")");
        else
            values[key] = n;
    }
    return std::nullopt;
}

fs::path SettingsStore::AsidePath() const {
    const std::string stem = file_.string() + ".broken-" + UtcStamp();
    fs::path aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

bool SettingsStore::KeepCopyAside(const std::vector<std::string>& skipped, std::string_view text) {
    const std::string what = "the settings file " + file_.string() + " has values that are not 32-bit integers: " +
                             NameSkipped(skipped) + "; they read as absent";
    if (readOnly_) {
        LogWarning(what + " (the data folder cannot be written, so the file is left as it is)");
        return true;
    }
    // Written from the bytes just read rather than copied: the same file, and the page's code does
    // without the library's file-copy streams.
    const fs::path aside = AsidePath();
    if (const std::optional<std::string> problem = WriteSynced(aside, text)) {
        error_ = what + ", and the file cannot be copied aside to " + aside.string() + ": " + *problem;
        return false;
    }
    LogWarning(what + " and every other value is kept; the file as it was is copied to " + aside.string());
    salvaged_ = true;
    return true;
}

bool SettingsStore::MoveAside(std::string_view reason) {
    if (readOnly_) {
        LogError("the settings file " + file_.string() + " is unreadable (" + std::string(reason) +
                 "); the data folder cannot be written, so it is left as it is and the game starts from defaults");
        return true;
    }
    const fs::path aside = AsidePath();
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        error_ = "the settings file " + file_.string() + " is unreadable (" + std::string(reason) +
                 ") and cannot be moved aside to " + aside.string() + ": " + ec.message();
        return false;
    }
    LogError("the settings file " + file_.string() + " is unreadable (" + std::string(reason) + "); moved it to " +
             aside.string() + " and started from defaults");
    return true;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

bool SettingsStore::Flush() {
    lastWriteFailed_ = !Write();
    if (!lastWriteFailed_) ++writeCount_;
    return !lastWriteFailed_;
}

bool SettingsStore::Write() {
    if (!open_) {
        LogError("cannot save settings to " + file_.string() + ": the settings store is not open");
        return false;
    }
    if (readOnly_) return false;  // said once when it opened
    if (inMemory_) return true;
    Json document = Json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    const fs::path temp = TempPath();
    std::optional<std::string> problem = WriteSynced(temp, text);
    if (!problem && ::rename(temp.c_str(), file_.c_str()) != 0) {
        problem = "cannot rename " + temp.string() + " to " + file_.string() + ": " + ErrnoText();
    }
    if (problem) {
        std::error_code ignored;
        if (fs::is_regular_file(temp, ignored)) fs::remove(temp, ignored);
        LogError("cannot save settings to " + file_.string() + ": " + *problem);
        return false;
    }
    if (const std::optional<std::string> syncProblem = SyncFolder(file_.parent_path())) {
        LogError("settings saved to " + file_.string() + " may not be durable: " + *syncProblem);
        return false;
    }
    return true;
}

bool SettingsStore::SaveInts(const Values& changes) {
    for (const auto& [key, value] : changes) SetInt(key, value);
    return Flush();
}

bool SettingsStore::WriteInts(const Values& changes) {
    const Values before = values_;
    for (const auto& [key, value] : changes) SetInt(key, value);
    if (Flush()) return true;
    values_ = before;
    return false;
}

std::vector<fs::path> SettingsStore::OwnFiles() const {
    std::vector<fs::path> own{file_, LockPath(), TempPath()};
    if (!link_.empty()) own.push_back(link_);
    return own;
}

SettingsStore* SettingsStore::Current() { return s_currentStore; }
void SettingsStore::SetCurrent(SettingsStore* store) { s_currentStore = store; }

}  // namespace pf
