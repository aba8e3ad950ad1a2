/*
 * Checks when reference-counted objects die, by letting their destructors bump a counter owned by
 * the test. A new object carries its creator's reference; autoreleasing it leaves that reference
 * to the pool, which gives it up when a frame ends or `drain()` is called. Smart pointers and
 * vectors add references of their own, so the tests first get rid of the creator's reference and
 * then watch what the holder alone keeps alive.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts destructions so tests can see exactly when an object dies.
class Tracked : public Ref {
public:
    explicit Tracked(int* deaths) : _deaths(deaths) {}
    ~Tracked() override { ++*_deaths; }
    // Passing true reports a successful init, so the pool takes over the creator's reference and
    // the caller gets a borrowed pointer.
    static Tracked* create(int* deaths) { return autoreleasedOrNull(new Tracked(deaths), true); }

private:
    // Not owned. The destructor writes through it, so the counter must outlive the object.
    int* _deaths;
};

class RefCountingTest : public EngineTest {};

TEST_F(RefCountingTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    int deaths = 0;
    Director::instance().runWithScene(Scene::create());
    Director::instance().runFrames(1);

    Tracked* throwAway = Tracked::create(&deaths);
    Tracked* kept = Tracked::create(&deaths);
    // Raises the count to 2, so the pool's release at the end of the frame leaves 1.
    kept->retain();
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(AutoreleasePool::instance().contains(throwAway));

    Director::instance().runFrames(1);
    EXPECT_EQ(deaths, 1) << "the throw-away object dies at the end of the frame";
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

// The object has two references and two entries in the pool, so a single drain takes it from 2 to
// 0 and it dies once.
TEST_F(RefCountingTest, AutoreleasingTwiceReleasesTwice) {
    int deaths = 0;
    Tracked* object = Tracked::create(&deaths);
    object->retain();
    object->autorelease();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
}

// A failed object is deleted at once, without waiting for a drain. A null object gives null even
// when success is reported.
TEST_F(RefCountingTest, FailedInitDeletesAndAnswersNull) {
    int deaths = 0;
    EXPECT_EQ(autoreleasedOrNull(new Tracked(&deaths), false), nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(autoreleasedOrNull<Tracked>(nullptr, true), nullptr);
}

TEST_F(RefCountingTest, RefPtrRetainsWhileHeld) {
    int deaths = 0;
    RefPtr<Tracked> a(new Tracked(&deaths));  // creator's reference plus the RefPtr's
    a->release();
    EXPECT_EQ(a->referenceCount(), 1u);
    {
        RefPtr<Tracked> b = a;
        EXPECT_EQ(a->referenceCount(), 2u);
        // The move hands over b's reference instead of adding one, so the count stays at 2 and b
        // ends up empty.
        RefPtr<Tracked> c = std::move(b);
        EXPECT_EQ(a->referenceCount(), 2u);
        EXPECT_FALSE(b);
    }
    EXPECT_EQ(a->referenceCount(), 1u);
    // The count is 1 here, so releasing the old object before retaining the new one would destroy
    // it.
    a = a.get();  // self-assignment keeps it alive
    EXPECT_EQ(deaths, 0);
    a.reset();
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefCountingTest, VectorCopiesRetainTheirElements) {
    int deaths = 0;
    Vector<Tracked> original;
    for (int i = 0; i < 3; ++i) {
        original.pushBack(Tracked::create(&deaths));
    }
    // Leaves the vector's references as the only ones.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 0);

    Tracked* middle = original[1];
    {
        Vector<Tracked> copy(original);
        // One reference from each vector, none from the pool.
        EXPECT_EQ(middle->referenceCount(), 2u);
        original.clear();
        EXPECT_EQ(deaths, 0) << "the copy still holds all three";
        EXPECT_EQ(copy.size(), 3u);
        EXPECT_EQ(copy[1], middle);
    }
    EXPECT_EQ(deaths, 3);
}

TEST_F(RefCountingTest, VectorIgnoresNullsAndOutOfRangeErases) {
    int deaths = 0;
    Vector<Tracked> v;
    v.pushBack(nullptr);
    v.insert(0, nullptr);
    EXPECT_TRUE(v.empty());
    v.pushBack(Tracked::create(&deaths));
    // An index past the end is ignored by `erase` and answered with null by `at`.
    v.erase(5);
    EXPECT_EQ(v.size(), 1u);
    EXPECT_EQ(v.at(3), nullptr);
    EXPECT_FALSE(v.eraseObject(nullptr));
    // Once the pool has let go, the vector is the last holder and `erase(0)` destroys the object
    // on the spot.
    AutoreleasePool::instance().drain();
    v.erase(0);
    EXPECT_EQ(deaths, 1);
}

}  // namespace
