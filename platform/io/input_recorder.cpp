/*
 * Collects pointer events, keys and away changes in pending_ until EndFrame writes them out under
 * that frame's line. Open has to come first, as Write drops text while no file is open. Trailer
 * builds the closing text for both Finish, which puts it in the file, and Snapshot, which adds it
 * only to the returned copy. The destructor runs Finish, so a recorder that goes out of scope
 * still ends its file.
 */
#include "platform/io/input_recorder.h"

#include "platform/base/file_text.h"
#include "platform/base/log.h"
#include "platform/io/asset_library.h"

namespace pf {

namespace {

// Frames between flushes to the file: a run that is killed keeps all but its last seconds.
constexpr int kFlushEveryFrames = 120;

}  // namespace

InputRecorder::~InputRecorder() {
    std::string ignored;
    Finish(ignored);
}

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header, const AssetLibrary* library,
                         std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write '" + path + "': " + ErrnoText();
        return false;
    }
    path_ = path;
    library_ = library;
    // The header already states this size, so the first frame gets a screen line only if its size
    // differs.
    screenWidth_ = header.screenWidth;
    screenHeight_ = header.screenHeight;
    Write(RecordingHeaderText(header));
    return true;
}

bool InputRecorder::Pass(const PointerEvent& event) {
    RecordedEvent recorded;
    recorded.pointer = event;
    pending_.push_back(recorded);
    return true;
}

void InputRecorder::NoteKey(std::string_view key) {
    RecordedEvent recorded;
    recorded.kind = RecordedEvent::Kind::Key;
    recorded.key = std::string(key);
    pending_.push_back(std::move(recorded));
}

void InputRecorder::NoteAway(bool away) {
    RecordedEvent recorded;
    recorded.kind = away ? RecordedEvent::Kind::Away : RecordedEvent::Kind::Back;
    pending_.push_back(std::move(recorded));
}

void InputRecorder::EndFrame(float seconds, int screenWidth, int screenHeight) {
    ++frame_;
    const bool resized = screenWidth != screenWidth_ || screenHeight != screenHeight_;
    // Frames that add nothing get no line. Three eventless frames of equal length and size leave a
    // line for frame 1 only, and the next written frame number shows the gap.
    if (!pending_.empty() || resized || lastSeconds_ != seconds || frame_ == 1) {
        std::string text = RecordedFrameLine(frame_, seconds, lastSeconds_);
        if (resized) text += RecordedScreenLine(screenWidth, screenHeight);
        for (const RecordedEvent& event : pending_) text += RecordedEventLine(event);
        Write(text);
    }
    pending_.clear();
    lastSeconds_ = seconds;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    if (file_ && frame_ % kFlushEveryFrames == 0) std::fflush(file_);
}

std::string InputRecorder::Trailer() const {
    static const std::map<std::string, uint64_t, std::less<>> kNone;
    return RecordingTrailerText(library_ ? library_->FilesRead() : kNone, frame_);
}

void InputRecorder::Write(const std::string& text) {
    // After one failed write nothing more is written, so no text follows a gap, and the error is
    // logged once.
    if (!file_ || !writeError_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        writeError_ = "cannot write the recording '" + path_ + "': " + ErrnoText();
        LogError(writeError_);
    }
}

std::string InputRecorder::Snapshot() {
    if (!file_) return {};
    // The file is read back by path, which would miss text still in the stdio buffer.
    std::fflush(file_);
    std::string error;
    std::optional<std::string> text = ReadFileText(path_, error);
    if (!text) {
        LogError("cannot read back the recording '" + path_ + "': " + error);
        return {};
    }
    return *text + Trailer();
}

bool InputRecorder::Finish(std::string& error) {
    if (!file_) return true;
    Write(Trailer());
    // fclose writes out what is still buffered, so it can fail even when each fwrite succeeded.
    const bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from closing the file again after an explicit Finish.
    file_ = nullptr;
    if (writeError_.empty() && !closed) writeError_ = "cannot write the recording '" + path_ + "': " + ErrnoText();
    error = writeError_;
    return writeError_.empty();
}

}  // namespace pf
