#pragma once
// The log: info, warning and error lines, sent to every attached sink.
// A line is the message exactly as the caller wrote it; sinks decide how to frame it.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The level word used in log files: "INFO", "WARNING", "ERROR".
std::string_view LogLevelWord(LogLevel level);
// Parses "info", "warning" or "error"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

// Receives every line written while attached.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Attach and detach sinks. The log does not own them.
void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);

// Write a line. The context object names where the line came from; it does not change the text.
void LogInfo(std::string_view message, const Object* context = nullptr);
void LogWarning(std::string_view message, const Object* context = nullptr);
void LogError(std::string_view message, const Object* context = nullptr);
void Log(LogLevel level, std::string_view message, const Object* context = nullptr);

// Writes lines at or above a level to standard error, as "LEVEL message".
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(LogLevel minimum) : minimum_(minimum) {}
    void Write(LogLevel level, std::string_view message) override;

private:
    LogLevel minimum_;
};

// Writes every line to a file as "LEVEL message\n", flushed per line so a crash keeps the log.
// When the file stops taking lines (a full disk, a closed pipe) it says so once, as an error line
// to the other sinks (the console among them), and drops the lines after it; the run goes on.
class FileLogSink : public LogSink {
public:
    // Opens (truncates) the file; Ok() tells whether that worked.
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool Ok() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view message) override;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// Keeps lines in memory (for tests, and for lines logged before a log file opens).
// Attaches itself for its lifetime.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    LogCapture() { AddLogSink(this); }
    ~LogCapture() override { RemoveLogSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override { lines.push_back({level, std::string(message)}); }
    // Whether a line of this level with exactly this message was written.
    bool Has(LogLevel level, std::string_view message) const;
    // How many lines carry exactly this message, any level.
    int Count(std::string_view message) const;
    // The messages in order, for comparing whole sequences.
    std::vector<std::string> Messages() const;
    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};

}  // namespace pf
