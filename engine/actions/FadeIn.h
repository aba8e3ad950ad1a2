#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its opacity at the start to fully opaque (255).
class FadeIn : public FadeTo {
public:
    // Null for a negative or non-finite duration.
    static FadeIn* create(float duration);

protected:
    FadeIn() = default;
};

}  // namespace engine
