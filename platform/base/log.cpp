/*
 * Log passes each line to the attached sinks in the order they were attached, on the caller's
 * thread and before it returns. The sinks here print to standard error, write to a file or keep
 * lines in memory. A sink may itself log from Write, as FileLogSink does when its file fails, so
 * it needs its own guard against endless recursion.
 */
#include "platform/base/log.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace pf {

namespace {
// Built on first use, so a sink attached while other globals are still being constructed finds a
// working list.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
}  // namespace

std::string_view LogLevelWord(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

// Case matters, and out keeps its old value when the word is unknown.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
    if (text == "info") out = LogLevel::Info;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else return false;
    return true;
}

void AddLogSink(LogSink* sink) { Sinks().push_back(sink); }

void RemoveLogSink(LogSink* sink) {
    auto& sinks = Sinks();
    // Removes every entry for this sink; one that was not attached changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log(LogLevel level, std::string_view message, const Object*) {
    // Write must not attach or detach sinks, since that would invalidate this loop's iterators.
    for (LogSink* sink : Sinks()) sink->Write(level, message);
}

void LogInfo(std::string_view message, const Object* context) { Log(LogLevel::Info, message, context); }
void LogWarning(std::string_view message, const Object* context) { Log(LogLevel::Warning, message, context); }
void LogError(std::string_view message, const Object* context) { Log(LogLevel::Error, message, context); }

void ConsoleLogSink::Write(LogLevel level, std::string_view message) {
    if (level < minimum_) return;
    // The message is printed by length because a view need not end in a zero byte; the level word
    // can go through %s because it is a literal.
    std::fprintf(stderr, "%s %.*s\n", LogLevelWord(level).data(), static_cast<int>(message.size()), message.data());
}

FileLogSink::FileLogSink(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    if (!file_ || failed_) return;
    std::string_view word = LogLevelWord(level);
    // Cleared so that a leftover code from some earlier call is not reported as the reason.
    errno = 0;
    std::fwrite(word.data(), 1, word.size(), file_);
    std::fputc(' ', file_);
    std::fwrite(message.data(), 1, message.size(), file_);
    std::fputc('\n', file_);
    // ferror also catches a write that failed before the flush, which could itself succeed.
    if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
    failed_ = true;  // before logging, so the line below does not come back here
    const std::string reason = errno ? std::error_code(errno, std::generic_category()).message() : "write failed";
    LogError("cannot write the log file " + path_ + " (" + reason + "); its lines from here on are lost");
}

bool LogCapture::Has(LogLevel level, std::string_view message) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.level == level && l.message == message; });
}

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.message == message; }));
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const Line& l : lines) out.push_back(l.message);
    return out;
}

}  // namespace pf
