#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "game/manager/FloorManager.h"
#include "game/util/ObjectPool.h"
#include "game/util/Singleton.h"

namespace Vantrel::Manager {

// Lays rows of blocks on the floor manager's base lines, 34 rows to a section with a
// checkpoint at the end of each, and gives every block its hit points from the grid.
// Rows come from the ObjectPool on the same object.
class BlockRowManager : public Util::Singleton<BlockRowManager> {
public:
    using HpGrid = std::vector<std::vector<std::int32_t>>;

    static constexpr int ROW_COUNT = 34;
    static constexpr int COL_COUNT = 7;
    static constexpr int FIRST_CREATE_ROW_COUNT = 2;
    static constexpr float DEFAULT_POSITION_Z = 8.0f;
    static constexpr float ADD_POSITION_Z = 2.0f;
    static constexpr int CHECKPOINT_COUNT = 20;
    static constexpr int ONE_LOOP_ROW = 680;
    static constexpr int ADD_LOOP_BLOCK_HP = 78;
    static constexpr int BULLET_MAX = 102;
    static constexpr const char* BEST_DISTANCE_PATH = "best_distance";
    static constexpr const char* CHECKPOINT_PATH = "Areas/checkpoint_";
    static constexpr const char* FLOOR_MATERIAL_PATH = "Material/floors/floor_";

    // z of every checkpoint placed, and of those from the goal checkpoint on.
    static inline std::vector<float> checkpointPosZ;
    static inline std::vector<float> newCheckpointPosZ;

    engine::Ref<FloorManager> floorManager;
    engine::Ref<engine::SceneObject> blockRow;
    // One array of COL_COUNT values per row, ONE_LOOP_ROW rows. The block settings list
    // replaces it at start when there is one; 0 means no block.
    HpGrid hpGrid;

    int CheckPointCount = 1;

    void CreateSection(int createCount);
    engine::SceneObject* SetChecpointColor(engine::SceneObject* checkpoint);

    void CreateBestDistance();
    void CreateBlockRowSection(int checkpoint);
    void InstantiateBlockRow(int checkpoint, int row);
    void CreateBlockRows(int row);
    void CreateBlockRow(engine::SceneObject& child, int row, int col);
    void InstantiateCheckPoint(int row);
    int GetHpArrayIndex(int row);

    const std::vector<engine::Ref<engine::SceneObject>>& BlockRows() const { return list_blockRow_; }
    int LoopCount() const { return loopCount; }
    int FloorNum() const { return floorNum; }

    static float RowPositionZ(int row) { return DEFAULT_POSITION_Z + ADD_POSITION_Z * static_cast<float>(row); }
    // The design a section's checkpoint uses: 1-7 four times over, then 2 for good.
    static int CheckpointDesign(int checkpoint);

    static void Fields(engine::FieldList<BlockRowManager>& f) {
        f.Add("floorManager", &BlockRowManager::floorManager);
        f.Add("blockRow", &BlockRowManager::blockRow);
        f.Add("hpGrid", &BlockRowManager::hpGrid);
    }

private:
    void OnCreate() override;
    void OnStart() override;
    // The grid value of a block; 0 (and one report) where the grid has none.
    std::int32_t GridValue(int index, int col);

    Util::ObjectPool* _pool = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> list_blockRow_;
    engine::Ref<engine::SceneObject> bestDistance;
    int loopCount = 1;
    int goalCheckpoint = 1;
    int floorNum = 1;
    bool gridGapReported = false;
};

}  // namespace Vantrel::Manager
