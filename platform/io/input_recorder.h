#pragma once
// Records a run: everything fed to the pointer state (it is the pointer state's tap), the keys
// and the comings and goings the app passes on, each in the frame it arrived in, and every
// frame's length and screen size, written to a recording file as the run goes (recording.h).
// Events that arrive between two frames belong to the next one. Finish writes the files the run
// read and the end line; Snapshot gives the whole recording up to now without ending it.
// A file that cannot be written is said once, in the log; the game plays on.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/recording.h"

namespace pf {

class AssetLibrary;

class InputRecorder : public PointerInputTap {
public:
    InputRecorder() = default;
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates the file and writes the header. False with a message naming the file.
    bool Open(const std::string& path, const RecordingHeader& header, const AssetLibrary* library, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }

    bool Pass(const PointerEvent& event) override;
    void NoteKey(std::string_view key);
    void NoteAway(bool away);
    // After a frame has run: its length and the screen it had; writes it and what came in it.
    void EndFrame(float seconds, int screenWidth, int screenHeight);
    int FramesWritten() const { return frame_; }

    // The whole recording so far, ended as if the run ended now; the file goes on.
    std::string Snapshot();
    // Ends the recording and closes the file. False with a message when some of it could not be
    // written. Later calls do nothing.
    bool Finish(std::string& error);

private:
    void Write(const std::string& text);
    std::string Trailer() const;

    std::string path_;
    std::FILE* file_ = nullptr;
    const AssetLibrary* library_ = nullptr;
    std::vector<RecordedEvent> pending_;  // this frame's events so far
    int frame_ = 0;
    std::optional<float> lastSeconds_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::string writeError_;
};

}  // namespace pf
