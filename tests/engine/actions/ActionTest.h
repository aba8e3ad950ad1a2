#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// Actions driven through real frames: a running scene with one node in it.
class ActionTest : public EngineTest {
protected:
    // The director's frame time.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        EngineTest::SetUp();
        freshScene();
    }

    // Starts over with a clean director, a new scene and a new node: one case of a table.
    void freshScene() {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }

    static void frames(int count) { engine::Director::instance().runFrames(count); }
    static uint64_t frameNumber() { return engine::Director::instance().frameCount(); }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

// Records which frame each call-back fired on.
struct CallLog {
    struct Entry {
        std::string label;
        uint64_t frame;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    void add(const std::string& label) {
        entries.push_back({label, engine::Director::instance().frameCount() + 1});
    }
    std::vector<uint64_t> framesOf(const std::string& label) const {
        std::vector<uint64_t> out;
        for (const auto& e : entries) {
            if (e.label == label) {
                out.push_back(e.frame);
            }
        }
        return out;
    }
};
