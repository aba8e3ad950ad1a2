/*
 * Checks that the shared Platform starts with default services, accepts replacements and returns
 * to the defaults. slots() describes each service as a SlotCase, a name with functions to install
 * and recognise it, so the same loops can run over every entry. The types in it are told apart by
 * dynamic_cast. Because the instance outlives each test, the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/null/MemorySettings.h"
#include "engine/null/NullAudio.h"
#include "engine/null/NullReviewPrompt.h"
#include "engine/null/NullShareService.h"
#include "engine/null/NullVibration.h"
#include "engine/null/RecordingAudio.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StderrLog.h"

using engine::Platform;

namespace {

// Marker types, so a test can tell an installed service from the default of the same family.
struct CustomFiles : engine::LocalFiles {
    CustomFiles() : LocalFiles("/custom-root") {}
};
struct CustomSettings : engine::MemorySettings {};
struct CustomVibration : engine::NullVibration {};
struct CustomShare : engine::NullShareService {};
struct CustomReviewPrompt : engine::NullReviewPrompt {};

// Hides the service type behind functions that take only a Platform, so services of different
// types fit in one list. slot() fills the fields by position, so their order here must match its
// return statement.
struct SlotCase {
    std::string name;
    std::function<void(Platform&)> installCustom;
    std::function<void(Platform&)> installNull;
    std::function<bool(Platform&)> holdsCustom;
    std::function<bool(Platform&)> holdsDefault;
};

// Custom and Default are named by the caller, while Service is worked out from the setter and
// getter. Both must therefore handle the same service type, or the call does not compile.
template <class Custom, class Default, class Service>
SlotCase slot(std::string name, void (Platform::*setter)(std::unique_ptr<Service>),
              Service& (Platform::*getter)()) {
    return {
        std::move(name),
        [setter](Platform& p) { (p.*setter)(std::make_unique<Custom>()); },
        [setter](Platform& p) { (p.*setter)(nullptr); },
        [getter](Platform& p) { return dynamic_cast<Custom*>(&(p.*getter)()) != nullptr; },
        [getter](Platform& p) {
            // A Custom may derive from Default, as CustomFiles does from LocalFiles, so the first
            // cast alone would also accept an installed custom service. The second cast rules that
            // out.
            Service* held = &(p.*getter)();
            return dynamic_cast<Default*>(held) != nullptr &&
                   dynamic_cast<Custom*>(held) == nullptr;
        },
    };
}

std::vector<SlotCase> slots() {
    using namespace engine;
    // A service missing from this list is not covered by the loops below, so a new one needs an
    // entry here.
    return {
        slot<CustomFiles, LocalFiles>("files", &Platform::setFiles, &Platform::files),
        slot<CustomSettings, MemorySettings>("settings", &Platform::setSettings,
                                             &Platform::settings),
        slot<RecordingAudio, NullAudio>("audio", &Platform::setAudio, &Platform::audio),
        slot<RecordingLog, StderrLog>("log", &Platform::setLog, &Platform::log),
        slot<CustomVibration, NullVibration>("vibration", &Platform::setVibration,
                                             &Platform::vibration),
        slot<CustomShare, NullShareService>("share", &Platform::setShare, &Platform::share),
        slot<CustomReviewPrompt, NullReviewPrompt>("review prompt", &Platform::setReviewPrompt,
                                                   &Platform::reviewPrompt),
    };
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::instance().reset(); }
    void TearDown() override { Platform::instance().reset(); }

    // Bound once to the shared instance; reset() changes the services it holds, not the object
    // referred to.
    Platform& platform = Platform::instance();
};

TEST_F(PlatformTest, StartsWithEveryDefault) {
    for (const SlotCase& c : slots()) {
        EXPECT_TRUE(c.holdsDefault(platform)) << c.name;
    }
    auto* files = dynamic_cast<engine::LocalFiles*>(&platform.files());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->resourceRoot(), ".");
}

TEST_F(PlatformTest, SettersInstallAndNullPutsTheDefaultBack) {
    for (const SlotCase& c : slots()) {
        c.installCustom(platform);
        EXPECT_TRUE(c.holdsCustom(platform)) << c.name;
        c.installNull(platform);
        EXPECT_TRUE(c.holdsDefault(platform)) << c.name << " after null";
    }
}

TEST_F(PlatformTest, ResetPutsEveryDefaultBack) {
    for (const SlotCase& c : slots()) {
        // All slots are filled before the single reset, so one that was passed over would still
        // hold its custom service below.
        c.installCustom(platform);
    }
    platform.reset();
    for (const SlotCase& c : slots()) {
        EXPECT_TRUE(c.holdsDefault(platform)) << c.name;
    }
}

TEST_F(PlatformTest, ResetStartsTheDefaultsAfresh) {
    // The default services themselves are changed here, with nothing installed. A reset that only
    // removed custom services would leave the level, the music and the 0.2 volume behind.
    platform.settings().setString("CurrentLevel", "level4");
    platform.audio().playBackgroundMusic("music/room.ogg");
    platform.audio().setBackgroundMusicVolume(0.2f);
    platform.reset();
    EXPECT_FALSE(platform.settings().hasKey("CurrentLevel"));
    EXPECT_FALSE(platform.audio().isBackgroundMusicPlaying());
    EXPECT_EQ(platform.audio().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(PlatformTest, InstalledServiceIsTheOneCalled) {
    auto audio = std::make_unique<engine::RecordingAudio>();
    // Taken before the move, which leaves audio empty. The platform owns the object from then on,
    // so the pointer is good until TearDown resets it.
    engine::RecordingAudio* recording = audio.get();
    platform.setAudio(std::move(audio));
    platform.audio().playEffect("sfx/coin.wav", false, 1.0f, 0.0f, 0.4f);
    EXPECT_EQ(recording->effectCount("sfx/coin.wav"), 1u);
}

}  // namespace
