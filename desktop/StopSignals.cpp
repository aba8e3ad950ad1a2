/*
 * Notes the latest stop signal in a flag that callers poll, so the handler does nothing but one
 * store.
 */
#include "desktop/StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace {

// A type that a signal handler may write while other code reads it.
volatile sig_atomic_t gRequested = 0;

void onStopSignal(int signal) {
    gRequested = signal;
}

}  // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::requested() {
    return gRequested;
}

void StopSignals::clear() {
    gRequested = 0;
}
