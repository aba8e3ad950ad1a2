#pragma once

// Needs SDL: only the programs linked with the SDL backend include it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlRenderer.h"

// The game drawn without a window: the SDL software renderer on a surface of the window's
// size, the director's renderer while it is open. The built assets (`BOPWICK_RES_DIR`, the
// sheet and pictures the game itself loads) are found from `builtRoot`.
class ZUHeadlessScreen {
public:
    using Pixel = engine::SdlImage::Pixel;

    // `designSize` also makes it the director's design size, for scenes shown without the
    // application (which sets its own).
    bool open(int width, int height, bool designSize = true) {
        _renderer = engine::SdlRenderer::createHeadless(width, height);
        if (_renderer == nullptr) {
            return false;
        }
        engine::Director& director = engine::Director::instance();
        if (designSize) {
            director.setDesignSize(engine::Size(float(width), float(height)));
        }
        director.setRenderer(_renderer.get());
        return true;
    }

    // The director lets go of every scene and texture before the renderer goes.
    void close() {
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setRenderer(nullptr);
        _renderer.reset();
    }

    engine::SdlRenderer* renderer() const { return _renderer.get(); }

    // The last frame drawn, saved as a PNG at `savedAs` when one is named; an empty picture
    // when nothing was drawn.
    engine::SdlImage frame(const std::string& savedAs = {}) const {
        if (!savedAs.empty()) {
            _renderer->saveLastFrame(savedAs);
        }
        std::optional<engine::SdlImage> image = _renderer->readLastFrame();
        return image ? *image : engine::SdlImage();
    }

    // The folder holding the built res/, as the game's files see it.
    static std::string builtRoot() {
        return std::filesystem::path(BOPWICK_RES_DIR).parent_path().string();
    }

    // Within 1 of each channel (alpha too when `withAlpha`): the renderer rounds blends.
    static testing::AssertionResult near(const Pixel& actual, const Pixel& expected,
                                         bool withAlpha = true) {
        auto off = [](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > 1; };
        if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
            (withAlpha && off(actual.a, expected.a))) {
            return testing::AssertionFailure() << actual << " is not " << expected;
        }
        return testing::AssertionSuccess();
    }

private:
    std::unique_ptr<engine::SdlRenderer> _renderer;
};
