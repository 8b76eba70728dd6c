/*
 * Prepares the scene for play and maintains its track by finding objects through tags and numbered
 * names. OnStart opens the home screen, counts the base lines already placed and resets the shared
 * game flags. createBase extends the track from that count, while deleteBase and deleteBlockRow
 * each keep their own turn counter for what goes next. Names and numbers therefore have to stay in
 * step between the methods.
 */
#include "game/manager/FloorManager.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "game/manager/DialogManager.h"
#include "game/util/AppUtil.h"

namespace Vantrel::Manager {
namespace {
constexpr std::string_view BASE_LINE_PREFIX = "base_line_";

engine::SceneObject* FirstNamed(std::string_view tag, const std::string& name) {
    for (engine::SceneObject* object : engine::FindObjectsWithTag(tag))
        if (object->GetName() == name) return object;
    return nullptr;
}
}  // namespace

void FloorManager::OnStart() {
    blockRowCount = 1;
    baseCount = 1;
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->Show(DialogId::TopDialog);
    else
        engine::Log::Error("FloorManager: no DialogManager in the scene; the home screen stays closed");
    baseLineNum = static_cast<int>(engine::FindObjectsWithTag("base").size());
    AppUtil::IS_GAMEOVER = false;
    AppUtil::IS_PLAYING = false;
    // MoneyManager's WaitForGameReady polls this flag before it works out the offline reward.
    AppUtil::GAME_IS_READY = true;
}

void FloorManager::createBase(int createNum) {
    if (!baseLine) {
        engine::Log::Error("FloorManager: no base line template is set; no base line is added");
        return;
    }
    const int first = baseLineNum == 0 ? 1 : baseLineNum;
    const int end = baseLineNum + createNum;
    // With 3 lines counted and createNum 2, i runs over 3 and 4: the clones end in _4 and _5, lie
    // at z 300 and 400, and the count becomes 5.
    for (int i = first; i < end; ++i, ++baseLineNum) {
        engine::SceneObject& clone = engine::Instantiate(*baseLine);
        clone.GetTransform().SetPosition({0.0f, 0.0f, DEFAULT_POSITION_Z + i * ADD_POSITION_Z});
        clone.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // deleteBase looks for base_line_<number>, so it finds these clones only if the template
        // is named base_line.
        clone.SetName(baseLine->GetName() + "_" + std::to_string(i + 1));
    }
}

void FloorManager::deleteBlockRow() {
    engine::SceneObject* row = FirstNamed("block_row", "block_row" + std::to_string(blockRowCount));
    if (!row) {
        // Past the last row the turn starts over: with five rows, turn 6 finds nothing and row 1
        // is taken. If row 1 is not found either, the turn stays at 1.
        blockRowCount = 1;
        row = FirstNamed("block_row", "block_row1");
    }
    if (!row) {
        engine::Log::Warning("FloorManager: no active block row to hide");
        return;
    }
    row->SetActive(false);
    ++blockRowCount;
}

void FloorManager::deleteBase() {
    const std::string number = std::to_string(baseCount);
    engine::SceneObject* base = FirstNamed("base", std::string(BASE_LINE_PREFIX) + number);
    engine::SceneObject* checkpoint = engine::Find("checkpoint_" + number);
    // The turn moves on if either object was there. With neither, it stays, so a later call tries
    // the same number again.
    if (!base && !checkpoint) {
        engine::Log::Warning("FloorManager: no base line or checkpoint " + number + " to delete; the turn stays at " +
                             number);
        return;
    }
    if (!base || !checkpoint)
        engine::Log::Warning("FloorManager: base line or checkpoint " + number + " is missing; removing what is there");
    engine::Destroy(base);
    engine::Destroy(checkpoint);
    ++baseCount;
}

int FloorManager::getBase0num() const {
    engine::SceneObject* first = engine::FindWithTag("base");
    if (!first) return 0;
    const std::string& name = first->GetName();
    int number = 0;
    // The offset is capped at the name's length, so a name shorter than the prefix gives an empty
    // range instead of a pointer past its end.
    const char* begin = name.data() + std::min(name.size(), BASE_LINE_PREFIX.size());
    auto [rest, error] = std::from_chars(begin, name.data() + name.size(), number);
    // The whole remainder must be a number: base_line_12 gives 12, while base_line_12x or a number
    // too large for int is reported and reads 0.
    if (!name.starts_with(BASE_LINE_PREFIX) || error != std::errc() || rest != name.data() + name.size()) {
        engine::Log::Error("FloorManager: base line \"" + name + "\" is not named base_line_<number>; reading 0");
        return 0;
    }
    return number;
}

}  // namespace Vantrel::Manager
