#include "app/GameView.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraProjection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "game/util/AppUtil.h"

namespace app::GameView {
namespace {

// The picture the window letterboxes to.
constexpr float kPortraitAspect = 9.0f / 16.0f;
constexpr float kShownAlpha = 0.01f;

// The living humans, and how many of them the main camera's portrait picture shows: one walk
// over the crowd a frame.
struct CrowdSeen {
    int living = 0;
    int inView = 0;
};

CrowdSeen SeeCrowd(const engine::Camera* camera) {
    glm::mat4 viewProjection(1.0f);
    if (camera) {
        const engine::Transform& t = camera->GetTransform();
        viewProjection = engine::ProjectionMatrix(camera->fieldOfView, kPortraitAspect, camera->nearClip, camera->farClip) *
                         engine::ViewMatrix(t.GetPosition(), t.GetRotation());
    }
    CrowdSeen seen;
    for (engine::SceneObject* human : engine::FindObjectsWithTag("FallHuman")) {
        auto* controller = human->GetComponent<Vantrel::Controller::FallHumanController>();
        if (!controller || controller->isHit) continue;
        ++seen.living;
        if (camera && engine::IsInView(viewProjection, human->GetTransform().GetPosition())) ++seen.inView;
    }
    return seen;
}

std::string ShownGainLabel(const engine::SceneObject* label) {
    if (!label || !label->IsActiveInHierarchy()) return {};
    const auto* group = label->GetComponent<engine::CanvasGroup>();
    if (group && group->alpha < kShownAlpha) return {};
    const auto* text = label->GetComponent<engine::RichText>();
    return text ? text->text : std::string();
}

std::string PathBelow(const engine::Transform& root, const engine::Transform& node) {
    std::string path = node.GetSceneObject().GetName();
    for (const engine::Transform* t = node.GetParent(); t && t != &root; t = t->GetParent())
        path = t->GetSceneObject().GetName() + "/" + path;
    return path;
}

std::vector<std::pair<std::string, std::string>> DialogTexts() {
    auto* dialogs = Vantrel::Manager::DialogManager::Instance();
    engine::SceneObject* dialog = dialogs && dialogs->GetDialogCount() > 0 ? dialogs->GetCurrentDialog() : nullptr;
    if (!dialog) return {};
    std::vector<std::pair<std::string, std::string>> texts;
    for (const engine::Text* text : dialog->GetComponentsInChildren<engine::Text>())
        if (text->IsActiveAndEnabled()) texts.emplace_back(PathBelow(dialog->GetTransform(), text->GetTransform()), text->text);
    return texts;
}

}  // namespace

Vantrel::Controller::PlayerController* Player() {
    engine::SceneObject* player = engine::FindWithTag("Player");
    return player ? player->GetComponent<Vantrel::Controller::PlayerController>() : nullptr;
}

Vantrel::Model::Player* Profile() {
    auto* manager = Vantrel::Manager::PlayerDataManager::Instance();
    return manager ? manager->Player() : nullptr;
}

std::optional<Vantrel::Manager::DialogId> CurrentDialog() {
    auto* dialogs = Vantrel::Manager::DialogManager::Instance();
    if (!dialogs || dialogs->GetDialogCount() == 0) return std::nullopt;
    return dialogs->GetCurrentDialogId();
}

std::string StageName() {
    auto* player = Player();
    if (!player || !player->currentStage) return {};
    std::string name = player->currentStage->GetName();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    constexpr std::string_view kPrefix = "Stage_";
    if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
    return name;
}

Snapshot Take() {
    Snapshot s;
    s.gameTime = engine::World::Current().GameTime();
    s.gameIsReady = AppUtil::GAME_IS_READY;
    s.isPlaying = AppUtil::IS_PLAYING;
    s.isGoaled = AppUtil::IS_GOALED;
    s.isGameOver = AppUtil::IS_GAMEOVER;
    s.isPlayerWon = AppUtil::IS_PLAYER_WON;
    s.isColidingGate = AppUtil::IS_COLIDING_GATE;
    if (auto* profile = Profile()) s.crowd = profile->CurrentOwnDiskCount();
    const CrowdSeen crowd = SeeCrowd(engine::Camera::Main());
    s.livingHumans = crowd.living;
    s.humansInView = crowd.inView;
    s.dialog = CurrentDialog();
    if (auto* player = Player()) {
        if (player->ball) s.ballY = player->ball->GetTransform().GetPosition().y;
        if (player->ballRigidBody) s.ballVelocityY = player->ballRigidBody->GetVelocity().y;
        if (player->PlayerGameObject) s.playerX = player->PlayerGameObject->GetTransform().GetLocalPosition().x;
        s.coins = player->CorrectedCoinInLevel;
        s.goalGates = player->BreakedGoalGateCounteInLevel;
        s.gainLabel = ShownGainLabel(player->plusOneCount.Get());
    }
    if (auto* camera = engine::Camera::Main()) {
        const engine::Transform& t = camera->GetTransform();
        s.cameraY = t.GetPosition().y;
        s.fieldOfView = camera->fieldOfView;
        if (auto* player = Player(); player && player->ball)
            s.viewBelow = engine::ViewReachBelow(t.GetPosition(), t.GetRotation(), camera->fieldOfView,
                                                 player->ball->GetTransform().GetPosition());
    }
    s.dialogTexts = DialogTexts();
    return s;
}

}  // namespace app::GameView
