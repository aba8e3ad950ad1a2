// The table of object types against the classes the factory builds and the built pictures.
#include "world/ZUObjectTypeTable.h"

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUTestTypes.h"
#include "objects/ZUObject.h"
#include "scenes/ZUGameScene.h"

namespace {

namespace fs = std::filesystem;

// The repository, from the test data folder under it.
const fs::path kSourceRoot = fs::path(BOPWICK_TEST_DATA).parent_path().parent_path();
// Each folder ends in a slash because shown() appends the picture name to it directly.
constexpr const char* kPictureFolders[] = {"res/InGameGFX/ObjectGraphics/",
                                           "res/InGameGFX/BackgroundGFX/"};

class ZUObjectTypeTableTest : public ZUGameTest {
protected:
    void setUpGame() override { useBuiltGameAtUnitScale(); }

    // Where setTextureIndex looks a name up: a tint, a frame of the sheet, a loose picture.
    static bool shown(const std::string& name) {
        // A comma is enough to count as a tint; the values around it are not parsed here.
        if (name.find(',') != std::string::npos) {
            return true;
        }
        if (engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
            return true;
        }
        engine::Files& files = engine::Platform::instance().files();
        for (const char* folder : kPictureFolders) {
            if (files.exists(files.fullPath(folder + name))) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ZUObjectTypeTableTest, RowsHaveOneNumberOneNameAndOneClassEach) {
    std::set<std::string> names;
    std::set<std::string> classes;
    // Starting at 0 makes the first row's number at least 1. The strict comparison in the loop
    // also rules out repeats: 5 followed by 5 fails just as 5 followed by 4 does.
    int previous = 0;
    for (const ZUObjectTypeInfo& row : kZUObjectTypes) {
        SCOPED_TRACE(row.enumerator);
        EXPECT_GT(int(row.type), previous) << "rows ascend by number";
        previous = row.type;
        EXPECT_TRUE(names.insert(row.sourceName).second) << "a level-source name twice";
        // Both lookups are compared by address, so they must return the table's own row, not an
        // equal copy.
        EXPECT_EQ(objectTypeNamed(row.sourceName), &row);
        EXPECT_EQ(objectTypeInfo(row.type), &row);
        // A row may have no class. It then skips the uniqueness and header checks, but its number,
        // name and footprint rule are still tested.
        if (row.className != nullptr) {
            EXPECT_TRUE(classes.insert(row.className).second) << "a class twice";
            const fs::path header = kSourceRoot / "objects" / objectFamilyFolder(row.family) /
                                    (std::string(row.className) + ".h");
            EXPECT_TRUE(fs::exists(header)) << header << ": the class is not in its family";
        }
        // The comparison after the loop works both ways: a ByTexture row without an entry fails,
        // and so does an entry whose row follows another rule.
        const bool byTexture = row.rule == ZUFootprintRule::ByTexture;
        bool listed = false;
        for (const ZUTextureFootprint& entry : kZUFootprintsByTexture) {
            listed = listed || entry.type == row.type;
        }
        EXPECT_EQ(listed, byTexture) << "footprints by texture exactly for ByTexture rows";
    }
    // The numbers just outside both ends of the table must give null rather than a neighbouring
    // row.
    EXPECT_EQ(objectTypeInfo(0), nullptr);
    EXPECT_EQ(objectTypeInfo(kZUObjectTypeLast + 1), nullptr);
    EXPECT_EQ(objectFootprint(47, 0), ZUCells{});
}

TEST_F(ZUObjectTypeTableTest, EveryBuiltTypeCoversItsFootprintAndShowsOnlyBuiltPictures) {
    int built = 0;
    for (const ZUObjectTypeInfo& row : kZUObjectTypes) {
        SCOPED_TRACE(row.enumerator);
        engine::RefPtr<ZUObject> object = ZUGameScene::createObjectFromType(row.type);
        // The factory must build an object exactly when the row names a class. A mismatch ends the
        // whole test here, so below the null check className is known to be non-null.
        ASSERT_EQ(object != nullptr, row.className != nullptr);
        if (!object) {
            continue;
        }
        ++built;
        EXPECT_EQ(ZUTestTypes::className(*object), row.className);
        const std::vector<std::string> textures = object->eligibleTextures();
        // With an empty list both loops below would run zero times and the type would pass
        // unchecked.
        EXPECT_FALSE(textures.empty());
        for (const std::string& name : textures) {
            EXPECT_TRUE(shown(name)) << name << " is neither built nor a tint";
        }
        // Sized by the room it enters: nothing to compare before it does.
        if (row.rule == ZUFootprintRule::InRoom) {
            continue;
        }
        // One object goes through all its indices in turn, so setTextureIndex must replace the
        // size left by the previous picture.
        for (unsigned int index = 0; index < textures.size(); ++index) {
            SCOPED_TRACE(index);
            object->setTextureIndex(index);
            const ZUCells cells = objectFootprint(row.type, int(index));
            EXPECT_EQ(object->sizeInSubBlocks(),
                      engine::Size(float(cells.width), float(cells.height)));
        }
    }
    // If no row named a class and the factory built nothing, every iteration would pass and
    // continue; this count makes that case fail.
    EXPECT_GT(built, 0);
}

}  // namespace
