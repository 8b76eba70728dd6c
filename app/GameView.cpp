/*
 * Reads the running game into a Snapshot, straight from its live objects and the AppUtil flags.
 * Take fills the run's part on each call; only with Detail::Picture does it go on to TakePicture,
 * which adds the crowd in view, the camera, the dialog texts and the UI bounds. Objects are looked
 * up afresh on each call, and one that is missing leaves its fields at their defaults. Time, input
 * and the crowd come from World::Current, so a world must exist first.
 */
#include "app/GameView.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "game/util/AppUtil.h"

namespace app::GameView {
namespace {

// A graphic, label or group below 1% opacity counts as hidden, even though it is still active.
constexpr float kShownAlpha = 0.01f;

// A screen without height would divide by zero, so the picture's fixed aspect stands in.
float ScreenAspect() {
    const glm::vec2 screen = engine::Input::ScreenSize();
    return screen.y > 0.0f ? screen.x / screen.y : engine::kPictureAspect;
}

// The living humans, and how many of them the main camera's picture shows: one walk over the
// crowd a frame.
struct CrowdSeen {
    int living = 0;
    int inView = 0;
};

// The matrix is the same for each human, so it is built once, ahead of the walk. Without a camera
// it goes unused: the living are still counted and inView stays 0.
CrowdSeen SeeCrowd(const engine::Camera* camera) {
    glm::mat4 viewProjection(1.0f);
    if (camera) {
        const engine::Transform& t = camera->GetTransform();
        viewProjection =
            engine::ProjectionMatrix(camera->fieldOfView, ScreenAspect(), camera->nearClip, camera->farClip) *
            engine::ViewMatrix(t.GetPosition(), t.GetRotation());
    }
    CrowdSeen seen;
    // Every human carries a controller, which is marked hit before the human leaves its tag.
    engine::World::Current().ForEachObjectOfType<Vantrel::Controller::FallHumanController>(
        [&](const Vantrel::Controller::FallHumanController& human) {
            if (human.isHit) return;
            ++seen.living;
            if (camera && engine::IsInView(viewProjection, human.GetTransform().GetPosition())) ++seen.inView;
        });
    return seen;
}

// Empty when the label is missing, inactive in its hierarchy or faded out by a CanvasGroup on the
// object itself; a fade on a parent's group is not looked at.
std::string ShownGainLabel(const engine::SceneObject* label) {
    if (!label || !label->IsActiveInHierarchy()) return {};
    const auto* group = label->GetComponent<engine::CanvasGroup>();
    if (group && group->alpha < kShownAlpha) return {};
    const auto* text = label->GetComponent<engine::RichText>();
    return text ? text->text : std::string();
}

// Builds the path from the node upwards, putting each parent in front, and stops before root. A
// node Title under Panel under the root gives "Panel/Title".
std::string PathBelow(const engine::Transform& root, const engine::Transform& node) {
    std::string path = node.GetSceneObject().GetName();
    for (const engine::Transform* t = node.GetParent(); t && t != &root; t = t->GetParent())
        path = t->GetSceneObject().GetName() + "/" + path;
    return path;
}

// GetCurrentDialog is asked only when the count is above 0. Texts that are inactive or disabled
// are left out, so a hidden part of the dialog does not appear in the list.
std::vector<std::pair<std::string, std::string>> DialogTexts() {
    auto* dialogs = Vantrel::Manager::DialogManager::Instance();
    engine::SceneObject* dialog = dialogs && dialogs->GetDialogCount() > 0 ? dialogs->GetCurrentDialog() : nullptr;
    if (!dialog) return {};
    std::vector<std::pair<std::string, std::string>> texts;
    for (const engine::Text* text : dialog->GetComponentsInChildren<engine::Text>())
        if (text->IsActiveAndEnabled())
            texts.emplace_back(PathBelow(dialog->GetTransform(), text->GetTransform()), text->text);
    return texts;
}

// Where the UI draws: the bounds of every graphic that shows, in screen pixels, but for the
// backdrops that bleed to the screen's edges.
std::optional<engine::Rect> UiBounds() {
    const auto* events = engine::World::Current().FindSystem<engine::UiEvents>();
    if (!events) return std::nullopt;
    std::optional<engine::Rect> bounds;
    for (const engine::Canvas* canvas : engine::RootCanvasesBackToFront(events->Canvases()))
        for (const engine::Graphic* graphic : engine::GraphicsBackToFront(*canvas)) {
            const auto* group = graphic->GetSceneObject().GetComponentInParent<engine::CanvasGroup>();
            const auto* layout = graphic->GetSceneObject().GetComponent<engine::UiRect>();
            if (graphic->color.a < kShownAlpha || (group && group->alpha < kShownAlpha) || (layout && layout->bleed))
                continue;
            const engine::Rect rect = graphic->ScreenRect();
            // The first rect starts the bounds by itself; growing a zero rect instead would pull
            // the screen's origin in. On one axis, 10 to 50 and then 30 to 90 give 10 to 90.
            bounds = bounds ? engine::Rect{glm::min(bounds->min, rect.min), glm::max(bounds->max, rect.max)} : rect;
        }
    return bounds;
}

}  // namespace

Vantrel::Controller::PlayerController* Player() {
    return engine::FindObjectOfType<Vantrel::Controller::PlayerController>();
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

// Works on a copy of the name. "Stage_7(Clone)" loses "(Clone)" and whatever follows it, then the
// prefix, which leaves "7"; "Bonus(Clone)" has no prefix to lose and gives "Bonus".
std::string StageName() {
    auto* player = Player();
    if (!player || !player->currentStage) return {};
    std::string name = player->currentStage->GetName();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    constexpr std::string_view kPrefix = "Stage_";
    if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
    return name;
}

namespace {
// What the picture shows, for a trace: the crowd in view, the camera, the gain label, the
// dialog's texts, the screen and where the UI draws.
void TakePicture(Snapshot& s, const Vantrel::Controller::PlayerController* player) {
    // Without a main camera cameraY, fieldOfView and viewBelow keep their 0; viewBelow needs the
    // ball too, since it is measured from the ball's position.
    const engine::Camera* camera = engine::Camera::Main();
    const CrowdSeen crowd = SeeCrowd(camera);
    s.livingHumans = crowd.living;
    s.humansInView = crowd.inView;
    if (player) s.gainLabel = ShownGainLabel(player->plusOneCount.Get());
    if (camera) {
        const engine::Transform& t = camera->GetTransform();
        s.cameraY = t.GetPosition().y;
        s.fieldOfView = camera->fieldOfView;
        if (player && player->ball)
            s.viewBelow = engine::ViewReachBelow(t.GetPosition(), t.GetRotation(),
                                                 engine::FieldOfViewForAspect(camera->fieldOfView, ScreenAspect()),
                                                 player->ball->GetTransform().GetPosition());
    }
    s.dialogTexts = DialogTexts();
    const engine::InputState& input = engine::World::Current().GetSystem<engine::InputState>();
    s.screenSize = input.ScreenSize();
    s.safeArea = engine::SafeScreenRect(input.ScreenSize(), input.SafeInsets());
    s.uiBounds = UiBounds();
}
}  // namespace

Snapshot Take(Detail detail) {
    Snapshot s;
    s.gameTime = engine::World::Current().GameTime();
    s.gameIsReady = AppUtil::GAME_IS_READY;
    s.isPlaying = AppUtil::IS_PLAYING;
    s.isGoaled = AppUtil::IS_GOALED;
    s.isGameOver = AppUtil::IS_GAMEOVER;
    s.isPlayerWon = AppUtil::IS_PLAYER_WON;
    s.isColidingGate = AppUtil::IS_COLIDING_GATE;
    if (auto* profile = Profile()) s.crowd = profile->CurrentOwnDiskCount();
    s.dialog = CurrentDialog();
    auto* player = Player();
    if (player) {
        // Each object is checked by itself, so a player without a ball still gives its coins while
        // ballY stays 0.
        if (player->ball) s.ballY = player->ball->GetTransform().GetPosition().y;
        if (player->ballRigidBody) s.ballVelocityY = player->ballRigidBody->GetVelocity().y;
        // A local position, so playerX is relative to the parent object, whereas ballY is in world
        // space.
        if (player->PlayerGameObject) s.playerX = player->PlayerGameObject->GetTransform().GetLocalPosition().x;
        s.coins = player->CorrectedCoinInLevel;
        s.goalGates = player->BreakedGoalGateCounteInLevel;
    }
    if (detail == Detail::Picture) TakePicture(s, player);
    return s;
}

}  // namespace app::GameView
