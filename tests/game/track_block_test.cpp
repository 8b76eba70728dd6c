/*
 * Checks how a block reacts to hits, sizing and materials by building one from scene objects and
 * stepping frames. MakeBlock wires the stack, splat and particle children to the block, wakes it,
 * and leaves pointers to its collider and particle effects in the fixture for the tests to
 * inspect. Most hit tests then alternate Damage with a stretch of frames, since a sinking stack
 * needs time while a dropped one is in place at once. The final test covers ball power instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/manager/BallManager.h"
#include "game/manager/BlockManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::BlockManager;

class BlockTest : public GameFixture {
protected:
    // Starting local y of the stack, from which settled heights are counted: 0.5 becomes -0.5
    // after one completed sink and -1.5 after two.
    static constexpr float kStackHeight = 0.5f;

    // A started block of `hp` hit points, shaped like the ones of a block row.
    BlockManager& MakeBlock(int hp) {
        engine::SceneObject& object = world->CreateObject("block", nullptr, true);
        object.AddComponent<engine::MeshRenderer>();
        collider = &object.AddComponent<engine::BoxCollider>();
        particles = &object.AddComponent<engine::ParticleEffect>();
        BlockManager& block = object.AddComponent<BlockManager>();
        engine::SceneObject& stack = world->CreateObject("StackingBlocks", &object.GetTransform(), true);
        stack.GetTransform().SetLocalPosition({0.0f, kStackHeight, 0.0f});
        engine::SceneObject& splat = world->CreateObject("splat", &object.GetTransform(), true);
        splat.AddComponent<engine::MeshRenderer>();
        engine::SceneObject& sub = world->CreateObject("subParticle", &object.GetTransform(), true);
        subParticles = &sub.AddComponent<engine::ParticleEffect>();
        block.StackingBlocks = &stack;
        block.splat = &splat;
        block.subParticle = &sub;
        block.BLOCK_HP = hp;
        // Waking comes after the children and public fields are set, so the block's start already
        // finds its hit points and its stack. The frame that follows lets that start finish before
        // a test touches the block.
        world->Awaken(object);
        Frames(1);
        return block;
    }

    float StackY(const BlockManager& block) const { return block.StackingBlocks->GetTransform().GetLocalPosition().y; }
    // Converts to frames at 60 per second, so 0.1 gives 6 and 0.5 gives 30. Adding 0.5 before the
    // cast rounds to the nearest frame, where a product just under a whole number would otherwise
    // lose one.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // These three pointers are overwritten by each MakeBlock call, so in a loop they refer to the
    // newest block.
    engine::BoxCollider* collider = nullptr;
    engine::ParticleEffect* particles = nullptr;
    engine::ParticleEffect* subParticles = nullptr;
};

// The two queries have different limits: isThrough holds from zero down, isDestroy already from
// one down. A block with one hit point is therefore still solid, yet counts as one to destroy.
TEST_F(BlockTest, HitPointsDecideWhetherTheBlockIsSolid) {
    struct Case {
        int hp;
        bool through;
        bool destroy;
        bool trigger;
    };
    const Case cases[] = {
        {0, true, true, true}, {-2, true, true, true}, {1, false, true, false}, {2, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        BlockManager& block = MakeBlock(c.hp);
        EXPECT_EQ(block.isThrough(), c.through);
        EXPECT_EQ(block.isDestroy(), c.destroy);
        EXPECT_EQ(collider->isTrigger, c.trigger);
    }
}

// The trigger flag follows the hit points at the first start and is not worked out again on
// reactivation. A block started with 4 stays solid to the collider even though it comes back with
// 0.
TEST_F(BlockTest, AReusedBlockKeepsTheColliderOfItsFirstStart) {
    BlockManager& block = MakeBlock(4);
    block.GetSceneObject().SetActive(false);
    block.SetBlockHp(0);
    block.GetSceneObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(collider->isTrigger);
}

// The first height check runs with no frame after the hit, so the drop has to happen inside
// Damage. The second, 60 frames later, would catch a sink that was started as well.
TEST_F(BlockTest, TheLastHitPointDropsTheStackAtOnceWithoutSinking) {
    BlockManager& block = MakeBlock(1);
    block.Damage();
    EXPECT_EQ(block.BlockHp(), 0);
    EXPECT_TRUE(block.isThrough());
    EXPECT_FLOAT_EQ(StackY(block), BlockManager::DROPPED_HEIGHT);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(StackY(block), BlockManager::DROPPED_HEIGHT);
}

TEST_F(BlockTest, EachHitSinksTheStackOneStepWithABounceUntilTheLast) {
    BlockManager& block = MakeBlock(3);
    block.Damage();
    EXPECT_EQ(block.BlockHp(), 2);
    // Twelve frames in, the stack must be strictly between 0.5 and -0.5, which rules out both a
    // jump and a sink that has not begun. By 0.5 seconds in total it has to rest exactly on -0.5.
    Seconds(0.2);
    EXPECT_LT(StackY(block), kStackHeight);
    EXPECT_GT(StackY(block), kStackHeight - 1.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(StackY(block), kStackHeight - 1.0f);
    block.Damage();
    EXPECT_EQ(block.BlockHp(), 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(StackY(block), kStackHeight - 2.0f);
    block.Damage();
    EXPECT_EQ(block.BlockHp(), 0);
    EXPECT_FLOAT_EQ(StackY(block), BlockManager::DROPPED_HEIGHT);
}

// The second hit takes its target from the current height, not from where the first sink was
// heading. If the stack were at 0.3 after six frames, it would end at -0.7 rather than -1.5, so
// quick hits lower it by less than two full steps.
TEST_F(BlockTest, AHitDuringASinkSinksFromWhereTheStackIs) {
    BlockManager& block = MakeBlock(5);
    block.Damage();
    Seconds(0.1);
    const float between = StackY(block);
    block.Damage();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(StackY(block), between - 1.0f);
    EXPECT_EQ(block.BlockHp(), 3);
}

TEST_F(BlockTest, ADroppedStackStaysOutOfSightWhileEarlierSinksWouldStillRun) {
    BlockManager& block = MakeBlock(3);
    block.Damage();
    block.Damage();
    block.Damage();
    // Two sinks were requested before the drop and no frame has run yet. One second outlasts the
    // half second in which a sink settles, so a leftover one would have moved the stack by now.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(StackY(block), BlockManager::DROPPED_HEIGHT);
}

TEST_F(BlockTest, HittingABlockWithoutHitPointsLeavesZeroAndDropsTheStackAgain) {
    BlockManager& block = MakeBlock(0);
    // Lifting the stack by hand makes sure the height checked below comes from Damage and not from
    // the start of the block.
    block.StackingBlocks->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    block.Damage();
    EXPECT_EQ(block.BlockHp(), 0);
    EXPECT_FLOAT_EQ(StackY(block), BlockManager::DROPPED_HEIGHT);
}

TEST_F(BlockTest, SetScaleMovesTheStackBy0_3PerHitPointBelowTen) {
    struct Case {
        int hp;
        float moved;
    };
    // The shift is 0.3 * (10 - hp): 1 gives 0.3 * 9 = 2.7, 10 gives nothing, and 12 gives -0.6, so
    // counts above ten move the stack the other way.
    const Case cases[] = {{10, 0.0f}, {1, 2.7f}, {9, 0.3f}, {12, -0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        BlockManager& block = MakeBlock(c.hp);
        // A z of 1 instead of 0 shows that the shift is added to the present position: with one
        // hit point it ends at 3.7.
        block.StackingBlocks->GetTransform().SetLocalPosition({0.0f, kStackHeight, 1.0f});
        block.SetScale(c.hp);
        EXPECT_NEAR(block.StackingBlocks->GetTransform().GetLocalPosition().z, 1.0f + c.moved, 1e-5f);
        EXPECT_FLOAT_EQ(StackY(block), kStackHeight);
    }
}

TEST_F(BlockTest, AColorPathThatNamesNoMaterialClearsTheRenderer) {
    struct Case {
        const char* path;
        bool isMaterial;
    };
    const Case cases[] = {
        {"Material/floors/floor_5", true},
        {"Material/floors/floor_99", false},  // missing
        {"Areas/checkpoint_1", false},        // a prefab
        {"MasterData/parameter", false},      // a table
    };
    BlockManager& block = MakeBlock(2);
    auto* own = block.GetComponent<engine::MeshRenderer>();
    auto* splat = block.splat->GetComponent<engine::MeshRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both renderers get a material back before each path, so a null afterwards is the work of
        // this round and not left over from the previous one.
        own->SetMaterial(engine::Material::Default());
        splat->SetMaterial(engine::Material::Default());
        block.setMaterial(2, c.path);
        block.setMaterialSplat(c.path);
        for (const engine::MeshRenderer* renderer : {own, splat}) {
            EXPECT_EQ(renderer->material != nullptr, c.isMaterial);
            if (c.isMaterial) {
                EXPECT_EQ(renderer->material->path, c.path);
            }
        }
    }
}

// The first argument decides, not the block's own count, which stays at 2 throughout. Zero leaves
// the colours of both effects alone, while one replaces the whole list with the single colour of
// the material.
TEST_F(BlockTest, ParticleMaterialsNeedHitPoints) {
    BlockManager& block = MakeBlock(2);
    const glm::vec4 before = particles->colors.front();
    block.setMaterialParticle(0, "Material/floors/floor_5");
    EXPECT_EQ(particles->colors.front(), before);
    EXPECT_EQ(subParticles->colors.front(), before);

    block.setMaterialParticle(1, "Material/floors/floor_5");
    const glm::vec4 colour = engine::Material::Load("Material/floors/floor_5")->color;
    EXPECT_EQ(particles->colors, std::vector<glm::vec4>{colour});
    EXPECT_EQ(subParticles->colors, std::vector<glm::vec4>{colour});

    // Here a path that names no material falls back to the default colour, unlike the renderers,
    // which end up with no material.
    block.setMaterialParticle(1, "Areas/checkpoint_1");
    EXPECT_EQ(particles->colors, std::vector<glm::vec4>{engine::Material::Default()->color});
}

TEST_F(BlockTest, BallPowerIsThePlayersBallLevel) {
    engine::SceneObject& data = world->CreateObject("PlayerData");
    auto& player = data.AddComponent<Vantrel::Model::Player>();
    data.AddComponent<Vantrel::Manager::PlayerDataManager>().player = &player;
    auto& ball = world->CreateObject("Ball").AddComponent<Vantrel::Manager::BallManager>();
    // The level is read at the time of the call: 1 before anything is set, then 7 without the ball
    // being told of the change.
    EXPECT_EQ(ball.GetBallPower(), 1);
    player.SetLevelBall(7);
    EXPECT_EQ(ball.GetBallPower(), 7);
}
