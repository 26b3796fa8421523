#pragma once

namespace sb {

// SIGINT, SIGTERM and SIGHUP ask the program to quit in good order, as closing its window does: a terminal closed under
// it and the end of the desktop's session are no kill.
class QuitSignals {
public:
    // From here on those signals wait for `Take`. A SIGHUP that was ignored when the program started, as under nohup,
    // stays ignored. SIGPIPE is ignored.
    static void Catch();
    // True once for all those that have come since the last call.
    static bool Take();
    // From here on, where nothing is left to save, those signals end the process at once with `status`, and so does
    // one that came before and was never taken. So do the processes it starts from here on, as a message box does
    // with a process of its own.
    static void EndProcess(int status);
};

}  // namespace sb
