#pragma once
// The --log-file of a run. It must never cost the player anything, so the file is opened only
// once the run is sure to go on: after the data folder is locked and the store read, so a second
// game refused at the lock never truncates the running game's log. A path that is one of the
// store's own files (the settings file, its lock, its temporary file) is refused outright. Lines
// logged before the file opens are held in memory and written first, so the file still has every
// line of the run.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace app {

// Same file: the same absolute path once links and dots are resolved, or one file under two names.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

class RunLog {
public:
    // Starts holding lines when a path is given; an empty path keeps no file.
    explicit RunLog(std::string path);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // A message when the path names one of these files (however it is spelled), else none.
    std::optional<std::string> ClashWith(const std::vector<std::filesystem::path>& storeFiles) const;
    // Opens the file, writes the held lines and keeps writing every line. False with a message
    // when the file cannot be opened.
    bool Open(std::string& error);

private:
    std::string path_;
    std::unique_ptr<pf::LogCapture> held_;
    std::unique_ptr<pf::FileLogSink> file_;
};

}  // namespace app
