#include "platform/base/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace pf {

namespace {

volatile std::sig_atomic_t s_quitSignal = 0;

#ifndef __EMSCRIPTEN__
void NoteQuit(int signal) { s_quitSignal = signal; }
#endif

}  // namespace

void CatchQuitSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = &NoteQuit;
    sigemptyset(&action.sa_mask);
    // Calls under way go on; the handler is reset once it ran, so a second signal ends the process.
    action.sa_flags = static_cast<int>(static_cast<unsigned>(SA_RESTART) | static_cast<unsigned>(SA_RESETHAND));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored from the start (a run under nohup, a background job) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
#endif
}

int QuitSignal() { return s_quitSignal; }

}  // namespace pf
