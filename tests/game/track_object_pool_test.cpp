/*
 * Exercises a pool that clones a template row, hands out inactive clones and takes them back when
 * they are deactivated. The active flag is the whole protocol between pool and user: GetObject
 * switches an object on, and SetActive(false) returns it. The tests follow that cycle through
 * growth, destroyed entries and a missing template.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/MeshRenderer.h"
#include "game/util/ObjectPool.h"
#include "tests/game/GameFixture.h"

using Vantrel::Util::ObjectPool;

class ObjectPoolTest : public GameFixture {
protected:
    ObjectPoolTest() {
        engine::SceneObject& row = world->CreateObject("block_row");
        row.SetTag("block_row");
        row.AddComponent<engine::MeshRenderer>();
        // The template itself is inactive and carries a tag and a renderer, so the clones can be
        // checked for all three.
        row.SetActive(false);
        templateRow = &row;
        pool = &world->CreateObject("Pool").AddComponent<ObjectPool>();
    }

    engine::SceneObject* templateRow;
    ObjectPool* pool;
};

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveNumberedClones) {
    pool->CreatePool(templateRow, 3);
    ASSERT_EQ(pool->Objects().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::SceneObject* clone = pool->Objects()[i].Get();
        EXPECT_EQ(clone->GetName(), "block_row" + std::to_string(i + 1));
        EXPECT_EQ(clone->GetTag(), "block_row");
        EXPECT_FALSE(clone->IsActiveSelf());
        EXPECT_NE(clone->GetComponent<engine::MeshRenderer>(), nullptr);
    }
}

TEST_F(ObjectPoolTest, GetObjectHandsOutTheLowestFreeObjectFirst) {
    pool->CreatePool(templateRow, 3);
    engine::SceneObject* first = pool->GetObject();
    engine::SceneObject* second = pool->GetObject();
    EXPECT_EQ(first->GetName(), "block_row1");
    EXPECT_EQ(second->GetName(), "block_row2");
    EXPECT_TRUE(first->IsActiveSelf());

    first->SetActive(false);  // given back
    // The returned row is preferred to the untouched block_row3, and the pool does not grow while
    // a free one exists.
    EXPECT_EQ(pool->GetObject(), first);
    EXPECT_EQ(pool->Objects().size(), 3u);
}

TEST_F(ObjectPoolTest, APoolOfTheFullSizeGrowsByOneWhenEveryRowIsInUse) {
    pool->CreatePool(templateRow, 102);
    for (int i = 0; i < 102; ++i) pool->GetObject();
    // All 102 rows are active, so call 103 has to clone the template again. The new row continues
    // the numbering, is appended at the end and comes back already active.
    engine::SceneObject* extra = pool->GetObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->GetName(), "block_row103");
    EXPECT_TRUE(extra->IsActiveSelf());
    ASSERT_EQ(pool->Objects().size(), 103u);
    EXPECT_EQ(pool->Objects().back().Get(), extra);
}

TEST_F(ObjectPoolTest, DestroyedObjectsAreNeverHandedOutAndNamesStayUnique) {
    pool->CreatePool(templateRow, 2);
    engine::Destroy(pool->Objects()[0].Get());
    // Still answering until the end of the frame, but already gone for the pool.
    EXPECT_EQ(pool->GetObject()->GetName(), "block_row2");
    Frames(1);
    // Row 1 is gone and row 2 is in use, so the pool grows. Numbering by surviving rows would give
    // block_row2 a second time; the expected name is block_row3.
    engine::SceneObject* grown = pool->GetObject();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->GetName(), "block_row3");
}

TEST_F(ObjectPoolTest, WithoutATemplateThePoolGivesNothing) {
    pool->CreatePool(nullptr, 5);
    EXPECT_TRUE(pool->Objects().empty());
    // With no template there is nothing to clone, so an empty pool answers null instead of
    // growing.
    EXPECT_EQ(pool->GetObject(), nullptr);
}
