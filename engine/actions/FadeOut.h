#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its opacity at the start to fully transparent (0).
class FadeOut : public FadeTo {
public:
    // Null for a negative or non-finite duration.
    static FadeOut* create(float duration);

protected:
    FadeOut() = default;
};

}  // namespace engine
