#pragma once

// SIGINT, SIGTERM and SIGHUP (Ctrl-C, a time-out or a service manager, a closed terminal) ask
// the program to stop: the runners finish the frame in progress, save, write any recording and
// end with 128 + the signal's number, as a shell reports a process the signal ended. A second
// signal of the same kind ends the process at once, for a stop that hangs.
//
// Installed before SDL starts, so SDL keeps the handlers instead of turning the signals into
// quit events that a headless run never reads.
class StopSignals {
public:
    static void install();
    // The signal that asked for a stop, or 0.
    static int requested();
    // Forgets a request (tests run several sessions in one process).
    static void clear();
};
