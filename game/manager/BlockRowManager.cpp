/*
 * Builds the track section by section: a row object comes from the pool, is hung under the
 * section's base line and has its blocks set from the grid, and the last row adds a checkpoint.
 * CheckPointCount is the number of the section being built; the row and checkpoint steps read it,
 * so CreateSection raises it only once a section is done. The size of list_blockRow_ tells where
 * the next section begins. The pool, the saved goal and the base lines must be ready before rows
 * are made.
 */
#include "game/manager/BlockRowManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/manager/BlockManager.h"
#include "game/util/CSVReader.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Manager {
namespace {
constexpr int kCheckpointDesigns = 7;
constexpr int kDesignRounds = 4;
constexpr int kLastRoundsDesign = 2;
constexpr int kFloorColours = BlockRowManager::CHECKPOINT_COUNT;

engine::SceneObject* FindActiveNamed(std::string_view tag, const std::string& name) {
    for (engine::SceneObject* object : engine::FindObjectsWithTag(tag))
        if (object->GetName() == name) return object;
    return nullptr;
}

engine::SceneObject* FindChild(engine::SceneObject& parent, std::string_view name) {
    for (engine::Transform* child : parent.GetTransform().GetChildren())
        if (child->GetSceneObject().GetName() == name) return &child->GetSceneObject();
    return nullptr;
}

void SetChildMaterial(engine::SceneObject& checkpoint, std::string_view childName,
                      const engine::MaterialRef& material) {
    engine::SceneObject* child = FindChild(checkpoint, childName);
    engine::MeshRenderer* renderer = child ? child->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("checkpoint \"" + checkpoint.GetName() + "\": no child \"" + std::string(childName) +
                           "\" with a MeshRenderer to colour");
        return;
    }
    renderer->SetMaterial(material);
}
}  // namespace

void BlockRowManager::OnCreate() {
    _pool = GetComponent<Util::ObjectPool>();
    if (!_pool) {
        engine::Log::Error("BlockRowManager on \"" + GetSceneObject().GetName() +
                           "\": no ObjectPool on the same object; no block rows can be placed");
        return;
    }
    _pool->CreatePool(blockRow.Get(), BULLET_MAX);
}

void BlockRowManager::OnStart() {
    // Read before the first sections are built, because placing a checkpoint compares its number
    // with this goal.
    goalCheckpoint = EncryptedPlayerPrefs::LoadInt("GOAL_CHECKPOINT", 1);
    floorNum = 1;
    CheckPointCount = 1;
    loopCount = 1;
    if (auto settings = Util::Parameter::CSVReader::LoadBlockSettingsList()) hpGrid = std::move(*settings);
    // An empty grid gets its own warning just below, so the report for single missing values is
    // switched off in advance.
    gridGapReported = hpGrid.empty();
    if (hpGrid.empty())
        engine::Log::Warning("BlockRowManager: no block settings grid was given; every row is placed without blocks");
    if (const auto* entry = engine::World::Current().GetSystem<engine::AssetCache>().Get(BEST_DISTANCE_PATH))
        bestDistance = entry->roots.front();
    // These lists are static and outlive the component, so positions from an earlier start must be
    // emptied here.
    newCheckpointPosZ = {};
    checkpointPosZ = {};
    // Base lines come before the rows, which look up their parent among them by name.
    if (floorManager)
        floorManager->createBase(2);
    else
        engine::Log::Error("BlockRowManager: no floorManager set; no base lines are added for the rows");
    list_blockRow_ = {};
    CreateSection(FIRST_CREATE_ROW_COUNT);
    CreateBestDistance();
}

void BlockRowManager::CreateSection(int createCount) {
    for (int i = 0; i < createCount; ++i) {
        CreateBlockRowSection(CheckPointCount);
        ++CheckPointCount;
    }
}

void BlockRowManager::CreateBlockRowSection(int checkpoint) {
    const int first = static_cast<int>(list_blockRow_.size());
    // Section 1 covers rows 0 to 33 and section 2 rows 34 to 67. The order inside the loop
    // matters: the blocks are set up on the row object that the first call appended.
    for (int row = first; row < checkpoint * ROW_COUNT; ++row) {
        InstantiateBlockRow(checkpoint, row);
        CreateBlockRows(row);
        InstantiateCheckPoint(row);
    }
}

void BlockRowManager::InstantiateBlockRow(int /*checkpoint*/, int row) {
    const std::string baseName = "base_line_" + std::to_string(CheckPointCount);
    engine::SceneObject* baseLine = FindActiveNamed("base", baseName);
    engine::SceneObject* blockRow_instance = _pool ? _pool->GetObject() : nullptr;
    if (!blockRow_instance) {
        engine::Log::Error("blockRow_instance = null");
        return;
    }
    engine::Transform& transform = blockRow_instance->GetTransform();
    transform.SetPosition({0.0f, 0.0f, RowPositionZ(row)});
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!baseLine)
        engine::Log::Error("BlockRowManager: no active base line \"" + baseName + "\" for row " + std::to_string(row) +
                           "; the row is placed at the root");
    transform.SetParent(baseLine ? &baseLine->GetTransform() : nullptr, true);
    list_blockRow_.emplace_back(blockRow_instance);
}

void BlockRowManager::CreateBlockRows(int row) {
    // When the pool gave no object, no row was appended, so the index lies past the end of the
    // list and there are no blocks to set up.
    if (row < 0 || row >= static_cast<int>(list_blockRow_.size()) || !list_blockRow_[row]) return;
    // Copied first: activating a block may run code that changes the child list.
    const engine::TransformList children = list_blockRow_[row]->GetTransform().GetChildren();
    for (std::size_t col = 0; col < children.size(); ++col)
        CreateBlockRow(children[col]->GetSceneObject(), row, static_cast<int>(col));
}

int BlockRowManager::GetHpArrayIndex(int row) {
    if (row < ONE_LOOP_ROW) return row;
    // Row 700 gives loop 2 and index 20. Rows below 680 leave loopCount as it is, so this relies
    // on rows being made in ascending order after the reset to 1.
    loopCount = row / ONE_LOOP_ROW + 1;
    return row % ONE_LOOP_ROW;
}

std::int32_t BlockRowManager::GridValue(int index, int col) {
    if (index >= 0 && col >= 0 && index < static_cast<int>(hpGrid.size()) &&
        col < static_cast<int>(hpGrid[index].size()))
        return hpGrid[index][col];
    if (!gridGapReported) {
        gridGapReported = true;
        engine::Log::Error("BlockRowManager: the block grid has no value for row " + std::to_string(index) +
                           ", column " + std::to_string(col) + " (expected " + std::to_string(ONE_LOOP_ROW) +
                           " rows of " + std::to_string(COL_COUNT) + " values); such blocks stay empty");
    }
    return 0;
}

void BlockRowManager::CreateBlockRow(engine::SceneObject& child, int row, int col) {
    const int i = GetHpArrayIndex(row);
    const std::int32_t v = GridValue(i, col);
    if (v == 0) {
        child.SetActive(false);
        return;
    }
    child.SetActive(true);
    auto* block = child.GetComponent<BlockManager>();
    if (!block) {
        engine::Log::Error("block row \"" + list_blockRow_[row]->GetName() + "\": child \"" + child.GetName() +
                           "\" has no BlockManager");
        return;
    }
    // Each further loop adds 78 to the grid value: a 5 stays 5 in loop 1, becomes 83 in loop 2 and
    // 161 in loop 3.
    block->SetBlockHp(loopCount < 2 ? v : v + ADD_LOOP_BLOCK_HP * (loopCount - 1));
    block->SetRow(row + 1);
    block->SetCol(col + 1);
}

int BlockRowManager::CheckpointDesign(int checkpoint) {
    if (checkpoint > kCheckpointDesigns * kDesignRounds) return kLastRoundsDesign;
    // Subtracting 1 first keeps the result within 1 to 7: checkpoint 7 gives 7 and checkpoint 8
    // gives 1, where a plain remainder would turn 7 into 0.
    return (checkpoint - 1) % kCheckpointDesigns + 1;
}

void BlockRowManager::InstantiateCheckPoint(int row) {
    // Lets only the last row of the section through. In section 1 that is row 33, since 33 + 1 =
    // 34, and its z is 8 + 2 * 33 = 74.
    if (row + 1 != CheckPointCount * ROW_COUNT) return;
    const int n = CheckPointCount;
    engine::SceneObject* checkpoint = engine::Instantiate(CHECKPOINT_PATH + std::to_string(CheckpointDesign(n)));
    if (!checkpoint) return;
    checkpoint->GetTransform().SetPosition({0.0f, 0.0f, RowPositionZ(row)});
    checkpoint->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    checkpoint->SetName(checkpoint->GetName() + "_" + std::to_string(n));
    checkpointPosZ.push_back(RowPositionZ(row));
    // With a saved goal of 2, the first two sections put z 74 and 142 in the full list and just
    // 142 in this one.
    if (n >= goalCheckpoint) newCheckpointPosZ.push_back(checkpoint->GetTransform().GetPosition().z);
}

engine::SceneObject* BlockRowManager::SetChecpointColor(engine::SceneObject* checkpoint) {
    if (!checkpoint) {
        engine::Log::Error("SetChecpointColor: no checkpoint given to colour");
        return nullptr;
    }
    // Cycles through 1 to 20, with the sides running the opposite way. The first call after start
    // gives plate 2 and sides 21 - 2 = 19; after 20 the plate wraps to 1 and the sides take 20.
    floorNum = floorNum < kFloorColours ? floorNum + 1 : 1;
    const auto plate = engine::Material::Load(FLOOR_MATERIAL_PATH + std::to_string(floorNum));
    const auto side = engine::Material::Load(FLOOR_MATERIAL_PATH + std::to_string(kFloorColours + 1 - floorNum));
    SetChildMaterial(*checkpoint, "floor_plate", plate);
    SetChildMaterial(*checkpoint, "BackgroundLeft", side);
    SetChildMaterial(*checkpoint, "BackgroundRight", side);
    return checkpoint;
}

void BlockRowManager::CreateBestDistance() {
    const int d = EncryptedPlayerPrefs::LoadInt("MAX_POSITION", 0);
    // Zero is also the default for a missing entry, so a player without a stored distance gets no
    // marker.
    if (d == 0) return;
    if (!bestDistance) {
        engine::Log::Error("BlockRowManager: no best-distance marker \"" + std::string(BEST_DISTANCE_PATH) +
                           "\" to place at " + std::to_string(d));
        return;
    }
    engine::SceneObject& marker = engine::Instantiate(*bestDistance);
    marker.GetTransform().SetPosition({0.0f, 0.5f, static_cast<float>(d)});
    marker.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Vantrel::Manager
