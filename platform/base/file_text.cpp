/*
 * Reads a whole regular file through one descriptor: it is opened first and then examined with
 * fstat, so the checks apply to the very file that is read. Each failure fills the caller's error
 * text and returns none; success leaves that text untouched.
 */
#include "platform/base/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pf {

// Call it straight after the failure, before another call can overwrite errno.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

namespace {

// What stands at the path instead of a file, for messages.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string& error, std::uintmax_t maxBytes) {
    // Non-blocking, so a named pipe opens at once and is refused below; a regular file reads as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno == EISDIR ? "is a folder, not a file" : "cannot be read: " + ErrnoText();
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) != 0) {
        error = "cannot be read: " + ErrnoText();
    } else if (!S_ISREG(info.st_mode)) {
        error = std::string("is ") + KindOf(info.st_mode) + ", not a file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes >> 20) + " MB";
    } else {
        text.emplace();
        // The reported size only saves reallocations; the loop reads until read returns 0, so a
        // file that grew or shrank still comes out as found.
        text->reserve(static_cast<size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot be read: " + ErrnoText();
                text.reset();
                break;
            }
            if (n == 0) break;
            text->append(buffer, static_cast<size_t>(n));
            // Checked after each append, so the text passes the limit by at most one 64 KB buffer
            // before it is dropped.
            if (text->size() > maxBytes) {  // grew while being read
                error = "larger than " + std::to_string(maxBytes >> 20) + " MB";
                text.reset();
                break;
            }
        }
    }
    ::close(fd);
    return text;
}

}  // namespace pf
