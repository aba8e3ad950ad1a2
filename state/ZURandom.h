#pragma once

#include <cstdint>

// The game's one source of random numbers: the C library's 48-bit sequence (the numbers
// `lrand48` gives when nothing seeds it), kept here so that nothing else draws from the
// library and tests and replays can start it over. Objects draw only while the game runs
// (on entering a room, in updates), never while being built: rooms are measured by building
// every object once.
class ZURandom {
public:
    // The next number, 0 to 2^31 − 1, as `lrand48` would give it.
    static long next();
    // The next number reduced modulo `range` (range > 0; 0 otherwise).
    static long below(long range);
    // Back to the start of the sequence.
    static void reset();

private:
    static uint64_t s_state;
};
