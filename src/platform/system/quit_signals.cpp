#include "platform/system/quit_signals.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace sb {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> signalled = false;
// Set before the handler that reads it.
volatile sig_atomic_t endStatus = 0;
pid_t endingProcess = 0;

void Install(void (*handler)(int)) {
    for (const int signal : kSignals) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        if (signal == SIGHUP && action.sa_handler == SIG_IGN) continue;
        action.sa_handler = handler;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// In a process just started: it goes when the one that started it goes, even if that was before this ran.
void FollowParent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != endingProcess) _exit(endStatus);
}

}  // namespace

void QuitSignals::Catch() {
    Install([](int) { signalled = true; });
    // A write to a pipe whose reader is gone fails instead, as the log's does once the terminal it went to is closed.
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitSignals::Take() {
    return signalled.exchange(false);
}

void QuitSignals::EndProcess(int status) {
    endStatus = status;
    endingProcess = getpid();
    static const bool registered = pthread_atfork(nullptr, nullptr, FollowParent) == 0;
    static_cast<void>(registered);
    Install([](int) { _exit(endStatus); });
    if (Take()) _exit(status);
}

}  // namespace sb
