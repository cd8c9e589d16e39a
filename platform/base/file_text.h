#pragma once
// Reading a whole file named by the user or the assets (settings, scripts, scene files), with a
// message that names the real cause when it cannot be done: a folder, a named pipe or a device
// where a file should be, or the system's reason a file cannot be opened or read. Only regular
// files are read, and opening never waits: a named pipe is refused, not opened for reading.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pf {

// The file's bytes, or none with `error` saying why ("is a folder, not a file", "cannot be
// read: Permission denied", "larger than 64 MB").
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string& error,
                                        std::uintmax_t maxBytes = std::uintmax_t(-1));

// The system's reason for the last failed call (errno), for messages.
std::string ErrnoText();

}  // namespace pf
