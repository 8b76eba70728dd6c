/*
 * Brings a run to its end along a winning or a losing path that meet in one booking step. The two
 * end sequences store the outcome in AppUtil's shared flags, wait, then call EndGame, which reads
 * the win flag instead of taking an argument, so the flag must be set first. Entering the goal
 * area only marks the win and eases the fall, camera and player over; it books nothing.
 */
#include "game/controller/PlayerController.h"

#include <cmath>
#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "game/controller/LossRecord.h"
#include "game/controller/RunProfile.h"
#include "game/manager/DialogManager.h"
#include "game/manager/MoneyManager.h"
#include "game/model/Player.h"
#include "game/services/GameSound.h"
#include "game/util/AppUtil.h"
#include "game/util/Datas.h"
#include "game/util/Saturating.h"

// The run controller's end of the run: the goal area, the two end sequences and the booking
// of the result.
namespace Vantrel::Controller {
namespace {
using Manager::DialogId;
using Manager::DialogManager;
}  // namespace

engine::Sequence PlayerController::ReachedGoalArea() {
    AppUtil::IS_GOALED = true;
    AppUtil::IS_PLAYER_WON = true;
    fallAcceralation = GOAL_FALL_ACCERALATION;
    maxspeed = GOAL_MAXSPEED;
    TweenFieldOfView(GOAL_FIELD_OF_VIEW, GOAL_TWEEN_TIME);
    if (MainCamera) {
        engine::Tween::Rotate(MainCamera->GetTransform(), {GOAL_CAMERA_EULER_X, GOAL_CAMERA_EULER_Y, 0.0f},
                              GOAL_TWEEN_TIME);
    }
    engine::Tween::Float([this] { return cameraAdjuster; }, [this](float value) { cameraAdjuster = value; },
                         GOAL_CAMERA_ADJUSTER, GOAL_TWEEN_TIME)
        .BindTo(*this);
    if (PlayerGameObject) engine::Tween::MoveX(PlayerGameObject->GetTransform(), GOAL_PLAYER_X, GOAL_TWEEN_TIME);
    // Nothing is awaited, so the tweens run on after this ends; the co_return is what makes the
    // body a coroutine.
    co_return;
}

engine::Sequence PlayerController::HitGoalBlock() {
    // Set before the wait, so the run already counts as over during the two seconds before the
    // result.
    AppUtil::IS_PLAYING = false;
    AppUtil::IS_GAMEOVER = true;
    AppUtil::IS_GOALED = true;
    AppUtil::IS_PLAYER_WON = true;
    if (MainCamera) MainCamera->GetTransform().SetParent(nullptr, true);
    co_await engine::Seconds(RESULT_DELAY_AFTER_WIN);
    EndGame();
}

engine::Sequence PlayerController::HitEndWall() {
    // Share of the way down to the goal: with the goal at -100, a distance of 100 and the player
    // at -75, 1 - 25 / 100 = 0.75.
    LossRecord::Lost(1.0f - (GetTransform().GetPosition().y - GoalPosY) / LevelDistance, Crowd::Count() > 0);
    if (MainCamera) MainCamera->GetTransform().SetParent(nullptr, true);
    AppUtil::IS_PLAYING = false;
    AppUtil::IS_GAMEOVER = true;
    AppUtil::IS_GOALED = false;
    AppUtil::IS_PLAYER_WON = false;
    co_await engine::Seconds(RESULT_DELAY_AFTER_LOSS);
    EndGame();
}

void PlayerController::EndGame() {
    Model::Player* player = RunProfile::Get();
    if (player) player->SetPlayCount(Util::SaturatingAdd(player->PlayCount(), 1));
    if (AppUtil::IS_PLAYER_WON) {
        engine::Services::Analytics().GameFinished(SCORE_WON);
        // Read before the level goes up, so the coins are valued at the level just played; without
        // a profile the stage number stands in.
        const int level = player ? player->LevelCount() : currentStageNumber;
        if (player) player->SetLevelCount(Util::SaturatingAdd(level, 1));
        const double coinValue = Util::Parameter::Datas::GetCoinValue(level, currentStageNumber);
        // Fractions are dropped: 7 coins at 1.5 add 10. This must precede the dialog, whose
        // OnCreate multiplies the sum by the bonus gates broken.
        Manager::MoneyManager::blockDestroyMoney =
            Util::SaturatingAdd<std::int64_t>(Manager::MoneyManager::blockDestroyMoney,
                                              static_cast<std::int64_t>(std::floor(CorrectedCoinInLevel * coinValue)));
    } else {
        engine::Services::Analytics().GameFinished(SCORE_LOST);
    }
    Sound::GameSound::RunEnded(AppUtil::IS_PLAYER_WON);
    DialogManager* dialogs = DialogManager::Instance();
    engine::SceneObject* dialog = dialogs ? dialogs->Show(DialogId::ResultDialog) : nullptr;
    auto* canvas = dialog ? dialog->GetComponentInChildren<engine::Canvas>(true) : nullptr;
    // The result is already booked here, so this return leaves the profile and money changed.
    if (!canvas) {
        engine::Log::Error("PlayerController: the result dialog has no canvas to put in front of the camera");
        return;
    }
    canvas->worldCamera = MainCamera;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = RESULT_PLANE_DISTANCE;
}

}  // namespace Vantrel::Controller
