#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Material.h"

namespace Vantrel::Manager {

// One block of a block row: its hit points, whether it is solid, and how it looks when hit.
// The block's object carries its collider, its MeshRenderer and a ParticleEffect.
class BlockManager : public engine::Component {
public:
    static constexpr float SINK_STEP = -1.0f;
    static constexpr float SINK_DURATION = 0.45f;
    static constexpr float SINK_WAIT = 0.08f;
    static constexpr float DROPPED_HEIGHT = -100.0f;
    static constexpr float SCALE_STEP = 0.3f;
    static constexpr int FULL_SCALE_HP = 10;

    std::int32_t BLOCK_HP = 0;
    engine::Ref<engine::SceneObject> StackingBlocks;
    // Its MeshRenderer shows the splat.
    engine::Ref<engine::SceneObject> splat;
    engine::Ref<engine::SceneObject> subParticle;

    BlockManager();

    std::int32_t BlockHp() const { return BLOCK_HP; }
    void SetBlockHp(std::int32_t value) { BLOCK_HP = value; }
    std::int32_t Row() const { return row; }
    void SetRow(std::int32_t value) { row = value; }
    std::int32_t Col() const { return col; }
    void SetCol(std::int32_t value) { col = value; }

    // No hit points left: things pass through.
    bool isThrough() const { return BLOCK_HP <= 0; }
    // The next hit destroys the block.
    bool isDestroy() const { return BLOCK_HP < 2; }

    // One hit: the stack sinks a step, or drops out of sight with the last hit point.
    void Damage();

    // `color` is the path of a material asset; a path that names no material clears it.
    void setMaterial(int hp, std::string_view color);
    void setMaterialParticle(int hp, std::string_view color);
    void setMaterialSplat(std::string_view color);
    // Moves the stack along its local z by (10 - hp) * 0.3.
    void SetScale(int hp);

    // The material asset at `path`, or null (with a warning) when the path names none.
    static engine::MaterialRef LoadMaterialOrNull(std::string_view path);

    static void Fields(engine::FieldList<BlockManager>& f) {
        f.Add("BLOCK_HP", &BlockManager::BLOCK_HP);
        f.Add("StackingBlocks", &BlockManager::StackingBlocks);
        f.Add("splat", &BlockManager::splat);
        f.Add("subParticle", &BlockManager::subParticle);
    }

private:
    void OnStart() override;
    engine::Sequence ShowDamageEffet();

    std::int32_t row = 0;
    std::int32_t col = 0;
    // Sinking tweens of the stack still running; a drop stops them so the stack stays gone.
    std::vector<engine::Tween> sinking;
};

}  // namespace Vantrel::Manager
