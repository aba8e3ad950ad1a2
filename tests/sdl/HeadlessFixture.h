#pragma once

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlRenderer.h"

// Colours the test pictures are made of, and the frame's clear colour (0.2, 0.4, 0.6).
namespace colours {
using Pixel = engine::SdlImage::Pixel;
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kClear{51, 102, 153, 255};
}  // namespace colours

// A running scene drawn by a headless renderer of 64×48 pixels, one per point, so a world
// cell (x, y) is the pixel at column x, row 47 − y.
class HeadlessFixture : public EngineTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        EngineTest::SetUp();
        _renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight);
        ASSERT_NE(_renderer, nullptr);
        engine::Director& director = engine::Director::instance();
        director.setDesignSize(engine::Size(kWidth, kHeight));
        director.setRenderer(_renderer.get());
        director.setClearColor(engine::ColorRGBA(0.2f, 0.4f, 0.6f, 1.0f));
        _scene = engine::Scene::create();
        director.runWithScene(_scene);
        _folder = std::filesystem::path(testing::TempDir()) /
                  ("bopwick_sdl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
    }

    void TearDown() override {
        engine::Director& director = engine::Director::instance();
        director.reset();  // drops the textures before their renderer goes
        director.setRenderer(nullptr);
        _renderer.reset();
        std::filesystem::remove_all(_folder);
        EngineTest::TearDown();
    }

    // Draws one frame through the director and reads it back.
    engine::SdlImage frame() {
        engine::Director::instance().runFrames(1);
        std::optional<engine::SdlImage> image = _renderer->readLastFrame();
        if (!image) {
            return engine::SdlImage();
        }
        // BOPWICK_SHOTS=DIR keeps every frame as a PNG, to look at what a test drew.
        if (const char* shots = std::getenv("BOPWICK_SHOTS")) {
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(test->test_suite_name()) + "." + test->name();
            for (char& c : name) {
                c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            }
            image->savePng(std::string(shots) + "/" + name + "_" + std::to_string(++_shot) +
                           ".png");
        }
        return *image;
    }

    // The pixel showing world cell (x, y).
    static colours::Pixel at(const engine::SdlImage& image, int x, int y) {
        return image.pixel(x, kHeight - 1 - y);
    }

    // Writes a PNG picture whose rows (from the top) are given as letters:
    // R red, G green, B blue, Y yellow, W white, . transparent.
    std::string picture(const std::string& name, std::initializer_list<const char*> rows) {
        int height = int(rows.size());
        int width = int(std::string(*rows.begin()).size());
        engine::SdlImage image(width, height);
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, colourOf(row[x]));
            }
            ++y;
        }
        std::string path = (_folder / name).string();
        EXPECT_TRUE(image.savePng(path));
        return path;
    }

    static colours::Pixel colourOf(char letter) {
        switch (letter) {
            case 'R':
                return colours::kRed;
            case 'G':
                return colours::kGreen;
            case 'B':
                return colours::kBlue;
            case 'Y':
                return colours::kYellow;
            case 'W':
                return colours::kWhite;
            case '_':
                return colours::kClear;
            default:
                return colours::Pixel{0, 0, 0, 0};
        }
    }

    // Compares the cells from (left, top) rightwards and downwards with rows of letters as
    // `picture` takes them, '_' being the clear colour and '?' any colour. Names each
    // mismatching cell.
    static void expectCells(const engine::SdlImage& image, int left, int top,
                            std::initializer_list<const char*> rows) {
        int y = top;
        for (const char* row : rows) {
            for (int i = 0; row[i] != '\0'; ++i) {
                if (row[i] == '?') {
                    continue;
                }
                EXPECT_EQ(at(image, left + i, y), colourOf(row[i]))
                    << "cell (" << left + i << ", " << y << ")";
            }
            --y;
        }
    }

    std::unique_ptr<engine::SdlRenderer> _renderer;
    engine::Scene* _scene = nullptr;
    std::filesystem::path _folder;
    int _shot = 0;
};

// Each channel within `tolerance` of the expected value (blending rounds).
inline testing::AssertionResult near(const engine::SdlImage::Pixel& actual,
                                     const engine::SdlImage::Pixel& expected, int tolerance) {
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return testing::AssertionFailure()
               << actual << " is not within " << tolerance << " of " << expected;
    }
    return testing::AssertionSuccess();
}
