/*
 * Holds a run's log lines in memory until Open moves them to a file, which then stays a log sink
 * until destruction. Open does not call ClashWith, so the caller must ask first.
 */
#include "app/run_log.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, so files still to be created
    // compare too.
    const fs::path canonicalA = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path canonicalB = fs::weakly_canonical(b, ec);
    if (ec) return false;
    if (canonicalA == canonicalB) return true;
    // Hard links keep different canonical paths; this catches them.
    return fs::equivalent(a, b, ec) && !ec;
}

RunLog::RunLog(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) held_ = std::make_unique<pf::LogCapture>();
}

RunLog::~RunLog() {
    if (file_) pf::RemoveLogSink(file_.get());
}

std::optional<std::string> RunLog::ClashWith(const std::vector<fs::path>& storeFiles) const {
    if (path_.empty()) return std::nullopt;
    for (const fs::path& own : storeFiles)
        if (SameFile(path_, own))
            return "'" + path_ + "' is the settings store's own file " + own.string() + "; log somewhere else";
    return std::nullopt;
}

bool RunLog::Open(std::string& error) {
    if (path_.empty() || file_) return true;
    auto file = std::make_unique<pf::FileLogSink>(path_);
    if (!file->Ok()) {
        error = "cannot write '" + path_ + "'";
        return false;
    }
    // Written before the sink is added, so older lines come first in the file.
    for (const pf::LogCapture::Line& line : held_->lines) file->Write(line.level, line.message);
    held_.reset();
    file_ = std::move(file);
    pf::AddLogSink(file_.get());
    return true;
}

}  // namespace app
