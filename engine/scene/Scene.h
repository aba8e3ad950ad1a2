#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: a node the size of the window, at the origin.
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene() = default;
    bool init() override;
};

}  // namespace engine
