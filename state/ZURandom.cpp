#include "state/ZURandom.h"

namespace {

// The 48-bit linear congruential sequence of the C library's drand48 family.
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (uint64_t(1) << 48) - 1;
// The state of the C library before anything seeds it.
constexpr uint64_t kUnseededState = 0;

}  // namespace

uint64_t ZURandom::s_state = kUnseededState;

long ZURandom::next() {
    s_state = (kMultiplier * s_state + kIncrement) & kMask;
    return long(s_state >> 17);
}

long ZURandom::below(long range) {
    // No range draws nothing, so a bad value cannot shift the sequence of later draws.
    return range > 0 ? next() % range : 0;
}

void ZURandom::reset() {
    s_state = kUnseededState;
}
