#include "game/controller/PlayerController.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/GateController.h"
#include "game/controller/LossRecord.h"
#include "game/controller/PhysicsLayers.h"
#include "game/controller/RunProfile.h"
#include "game/manager/DialogManager.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/ThemeManager.h"
#include "game/model/Player.h"
#include "game/services/GameSound.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/TapTarget.h"
#include "game/util/AppUtil.h"
#include "game/util/Datas.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/Saturating.h"

namespace Vantrel::Controller {
namespace {
using Manager::DialogId;
using Manager::DialogManager;

constexpr const char* IS_BUTTON_TAP_TOP = "IS_BUTTON_TAP_TOP";
constexpr const char* KEY_ISVIBRATION = "KEY_ISVIBRATION";

// A home-screen control took the touch: the flag swallows this one touch event.
bool SwallowedByHomeScreenControl() {
    if (!EncryptedPlayerPrefs::LoadBool(IS_BUTTON_TAP_TOP, false)) return false;
    EncryptedPlayerPrefs::SaveString(IS_BUTTON_TAP_TOP, "False");
    return true;
}

// A touch that begins on a control of the home screen or the resume dialog belongs to it
// however long it is held and wherever it ends, even when the control's tap rule drops it.
bool BeganOnHomeScreenControl() {
    const UI::ButtonBase* control = UI::ControlAt(engine::Input::MousePosition());
    DialogManager* dialogs = DialogManager::Instance();
    if (!control || !dialogs) return false;
    const engine::SceneObject* root = &control->GetTransform().GetRoot()->GetSceneObject();
    return root == dialogs->GetDialog(DialogId::TopDialog) || root == dialogs->GetDialog(DialogId::ResumeDialog);
}

int DialogCount() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->GetDialogCount() : 0;
}

void LogIgnoredTouch() {
    DialogManager* dialogs = DialogManager::Instance();
    const DialogId current = dialogs ? dialogs->GetCurrentDialogId() : DialogId::TopDialog;
    engine::Log::Info("touch ignored while " + std::string(Manager::DialogIdName(current)) + " is open");
}

// The field of view that shows a crowd of `count`.
float FieldOfViewFor(std::int32_t count) {
    if (count < 2) return PlayerController::FIELD_OF_VIEW_BASE;
    const float widened = (count - 1) * PlayerController::FIELD_OF_VIEW_PER_HUMAN + PlayerController::FIELD_OF_VIEW_BASE;
    return std::min(widened, PlayerController::FIELD_OF_VIEW_CAP);
}

// Whether a human that is not dying matches `where`.
template <class Where>
bool AnyLivingHuman(Where where) {
    return std::ranges::any_of(engine::FindObjectsWithTag("FallHuman"), [&where](const engine::SceneObject* object) {
        const auto* human = object->GetComponent<FallHumanController>();
        return human && !human->isHit && where(*object);
    });
}

engine::Tween TweenFieldOfView(engine::Camera& camera, float target, float duration) {
    return engine::Tween::Float([&camera] { return camera.fieldOfView; },
                                [&camera](float value) { camera.fieldOfView = value; }, target, duration)
        .BindTo(camera);
}
}  // namespace

PlayerController::PlayerController() {
    RegisterSequence("AimOperation", [this] { return AimOperation(); });
    RegisterSequence("WaitForVibrateEnabled", [this] { return WaitForVibrateEnabled(); });
    RegisterSequence("ReachedGoalArea", [this] { return ReachedGoalArea(); });
    RegisterSequence("HitGoalBlock", [this] { return HitGoalBlock(); });
    RegisterSequence("HitEndWall", [this] { return HitEndWall(); });
}

// ---- Preparing the level ----

void PlayerController::OnCreate() {
    engine::Log::SetEnabled(false);
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    AppUtil::IS_PLAYING = false;
    AppUtil::IS_GOALED = false;
    AppUtil::IS_PLAYER_WON = false;
    AppUtil::IS_COLIDING_GATE = false;
    PhysicsLayers::Apply(GetSceneObject().GetWorld());
}

void PlayerController::OnStart() {
    isHolding = false;
    Model::Player* player = RunProfile::Get();
    if (currentLevel && player) currentLevel->text = std::to_string(player->LevelCount());
    Manager::MoneyManager::blockDestroyMoney = 0;
    CorrectedCoinInLevel = 0;
    BreakedGoalGateCounteInLevel = 0;
    LossRecord::Begin();
    isAddedInitialFallHumans = false;
    ShowInitialFallHumans();
    MainCamera = engine::Camera::Main();
    if (MainCamera)
        cameraAdjuster = MainCamera->GetTransform().GetLocalPosition().y;
    else
        engine::Log::Error("PlayerController: no camera on an object tagged \"MainCamera\"");
    setStage();
    isVibrating = false;
}

void PlayerController::ShowInitialFallHumans() {
    Model::Player* player = RunProfile::Get();
    if (!player) return;
    const std::int32_t power = player->LevelPower();
    auto slot = [this](std::int32_t number) -> engine::SceneObject* {
        const auto index = static_cast<std::size_t>(number - 1);
        return index < InitialHuman.size() ? InitialHuman[index].Get() : nullptr;
    };
    const bool newSlotInRange = 1 <= power && power <= STARTING_HUMAN_SLOTS;
    for (std::int32_t i = 0; i <= power; ++i) {
        if (1 <= i && i <= STARTING_HUMAN_SLOTS)
            if (engine::SceneObject* shown = slot(i)) shown->SetActive(true);
        // Once per pass: the higher the power level, the denser the new slot's burst.
        if (isAddedInitialFallHumans && newSlotInRange)
            if (engine::SceneObject* added = slot(power))
                if (auto* effect = added->GetComponentInChildren<engine::ParticleEffect>()) effect->Play();
    }
    isAddedInitialFallHumans = true;
}

void PlayerController::setStage() {
    Model::Player* player = RunProfile::Get();
    int n = player ? player->LevelCount() : 1;
    if (n >= FIRST_RANDOM_STAGE_LEVEL) n = engine::Random::Range(1, STAGE_COUNT + 1);
    currentStageNumber = n;
    if (ProgressGauge) ProgressGauge->SetFillAmount(0.0f);
    engine::Destroy(currentStage);
    const std::string stage = STAGE_PATH + std::to_string(n);
    currentStage = engine::Instantiate(stage);
    if (auto* themes = engine::FindObjectOfType<Manager::ThemeManager>()) themes->Apply(n);
    StartPosY = GetTransform().GetPosition().y;
    if (engine::SceneObject* goal = engine::FindWithTag("Goal")) {
        GoalPosY = goal->GetTransform().GetPosition().y;
    } else {
        const auto file = engine::Resources::Locate(stage, ".json");
        engine::Log::Error((file ? file->string() : stage) + ": the stage has no active object tagged \"Goal\"");
        GoalPosY = StartPosY;
    }
    LevelDistance = StartPosY - GoalPosY;
    CountCrowd();
}

void PlayerController::CountCrowd() {
    const auto humans = static_cast<std::int32_t>(engine::FindObjectsWithTag("FallHumanParent").size());
    if (humans == 0) engine::Log::Info("PlayerController: no object is tagged \"FallHumanParent\"");
    RunProfile::SetCrowdCount(humans);
    UpdateHumanCount();
}

void PlayerController::UpdateHumanCount() {
    if (CountText) CountText->text = std::to_string(RunProfile::CrowdCount());
}

// ---- Touches and steering ----

void PlayerController::OnUpdate() {
    const TouchInfo t = AppUtil::GetTouch();
    if (AppUtil::IS_GAMEOVER) return;
    if (t == TouchInfo::Ended)
        SetTouchEnded();
    else if (t == TouchInfo::Began)
        SetTouchBegan();
    if (!AppUtil::IS_PLAYING || AppUtil::IS_GAMEOVER) return;
    if (ProgressGauge)
        ProgressGauge->SetFillAmount(1.0f - (GetTransform().GetPosition().y - GoalPosY) / LevelDistance);

    // The crowd is gone: the run ends.
    if (RunProfile::CrowdCount() > 0) return;
    if (!AppUtil::IS_GOALED && ballRigidBody) ballRigidBody->SetVelocity(glm::vec3(0.0f));
    StartSequence(AppUtil::IS_PLAYER_WON ? "HitGoalBlock" : "HitEndWall");
}

bool PlayerController::IsCurrentDialog(DialogId id) {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs && dialogs->isCurrentDialogId(id);
}

void PlayerController::SetTouchBegan() {
    if (AppUtil::IS_GAMEOVER) return;
    touchBeganOnControl = BeganOnHomeScreenControl();
    if (SwallowedByHomeScreenControl() || touchBeganOnControl) return;
    if (DialogCount() == 0 || IsCurrentDialog(DialogId::TopDialog)) {
        isHolding = true;
        StartSequence("AimOperation");
        return;
    }
    LogIgnoredTouch();
}

void PlayerController::SetTouchEnded() {
    const bool swallowed = SwallowedByHomeScreenControl();
    if (std::exchange(touchBeganOnControl, false) || swallowed) return;
    if (DialogCount() > 0 && !IsCurrentDialog(DialogId::TopDialog)) {
        LogIgnoredTouch();
        return;
    }
    if (!AppUtil::IS_PLAYING) {
        AppUtil::IS_PLAYING = true;
        StartGame();
    }
    isHolding = false;
}

void PlayerController::StartGame() {
    engine::Services::Analytics().GameStarted();
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->Hide(DialogId::TopDialog);
    // A power level bought on the home screen showed one more starting human.
    CountCrowd();
}

engine::Sequence PlayerController::AimOperation() {
    while (!engine::Input::GetMouseButtonDown(0)) co_await engine::NextFrame();
    const glm::vec2 origin = engine::Input::MousePosition();
    if (!PlayerGameObject) co_return;
    const glm::vec3 start = PlayerGameObject->GetTransform().GetLocalPosition();
    while (engine::Input::GetMouseButton(0) && AppUtil::IS_PLAYING && !AppUtil::IS_GAMEOVER && !AppUtil::IS_GOALED &&
           PlayerGameObject) {
        const float x = std::clamp(start.x + (engine::Input::MousePosition().x - origin.x) / STEERING_PIXELS_PER_UNIT,
                                   -STEERING_BOUND_X, STEERING_BOUND_X);
        PlayerGameObject->GetTransform().SetLocalPosition({x, start.y, start.z});
        co_await engine::NextFrame();
    }
}

// ---- The fall and the camera ----

void PlayerController::OnFixedStep() {
    if (!AppUtil::IS_PLAYING || AppUtil::IS_GAMEOVER || !ballRigidBody) return;
    const glm::vec3 f{0.0f, fallAcceralation, 0.0f};
    if (isOnNotBreakedFloor) {
        ballRigidBody->SetVelocity(glm::vec3(0.0f));
        return;
    }
    if (ballRigidBody->GetVelocity().y > maxspeed)
        ballRigidBody->AddForce(f, engine::ForceMode::Force);
    else if (!AppUtil::IS_GOALED)  // the goal area keeps its gentler push
        fallAcceralation = FALL_ACCERALATION_AT_LIMIT;
}

void PlayerController::OnAfterUpdate() {
    if (!AppUtil::IS_PLAYING || AppUtil::IS_GAMEOVER || !MainCamera || !ball) return;
    engine::Transform& camera = MainCamera->GetTransform();
    const glm::vec3 position = camera.GetPosition();
    const float ballY = ball->GetTransform().GetPosition().y;
    const float y = std::floor(ballY * CAMERA_HEIGHT_STEPS_PER_UNIT) / CAMERA_HEIGHT_STEPS_PER_UNIT + cameraAdjuster;
    camera.SetPosition({position.x, y, position.z});
}

// ---- Contacts of the player object ----

void PlayerController::OnTriggerBegin(engine::Collider& other) {
    if (!AppUtil::IS_PLAYING) return;
    const engine::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag("CalculateGate")) {
        if (const auto* gate = object.GetComponent<CalculateGateController>())
            CalculateGate(*gate);
        else
            engine::Log::Error("\"" + object.GetName() + "\" is tagged \"CalculateGate\" but has no CalculateGateController");
    } else if (object.CompareTag("Gate")) {
        if (auto* gate = object.GetComponent<GateController>(); gate && !gate->isBreaked)
            LossRecord::LandedOnFloor(gate->gateHP, RunProfile::CrowdCount());
        isOnNotBreakedFloor = true;
        stepsWithFloorOutOfReach = 0;
        CameraFoV();
        AppUtil::IS_COLIDING_GATE = true;
    } else if (object.CompareTag("ChainSaw")) {
        isOnNotBreakedFloor = true;
    } else if (object.CompareTag("Goal")) {
        if (!AppUtil::IS_GAMEOVER) StartSequence("ReachedGoalArea");
    } else if (object.CompareTag("GoalEnd")) {
        if (!AppUtil::IS_GAMEOVER) StartSequence("HitGoalBlock");
    } else if (object.CompareTag("EndWall")) {
        StartSequence("HitEndWall");
    }
}

void PlayerController::OnTriggerContinue(engine::Collider& other) {
    if (!AppUtil::IS_PLAYING || !other.GetSceneObject().CompareTag("Gate")) return;
    auto* gate = other.GetSceneObject().GetComponent<GateController>();
    if (!gate) return;
    if (!gate->isBreaked) LetGoOfUnreachableFloor(*gate);
    isOnNotBreakedFloor = !gate->isBreaked;
}

void PlayerController::LetGoOfUnreachableFloor(GateController& gate) {
    const float floorY = gate.GetTransform().GetPosition().y;
    if (AnyLivingHuman([floorY](const engine::SceneObject& human) { return human.GetTransform().GetPosition().y > floorY; })) {
        stepsWithFloorOutOfReach = 0;
        return;
    }
    // A human just below the floor's middle may still be entering its trigger.
    if (++stepsWithFloorOutOfReach < FLOOR_OUT_OF_REACH_STEPS) return;
    stepsWithFloorOutOfReach = 0;
    // Nothing left above can break the floor: the run goes on as with the crowd gone.
    if (AnyLivingHuman([](const engine::SceneObject&) { return true; })) {
        gate.Break();
        return;
    }
    RunProfile::SetCrowdCount(0);
    UpdateHumanCount();
}

void PlayerController::OnTriggerEnd(engine::Collider& other) {
    if (!AppUtil::IS_PLAYING) return;
    const engine::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag("Gate")) {
        isOnNotBreakedFloor = false;
        AppUtil::IS_COLIDING_GATE = false;
    } else if (object.CompareTag("ChainSaw") || object.CompareTag("Pendulum")) {
        isOnNotBreakedFloor = false;
    }
}

void PlayerController::OnCollisionBegin(engine::Collision& collision) {
    if (collision.sceneObject && collision.sceneObject->CompareTag("GoalBlock") && AppUtil::IS_PLAYING)
        StartSequence("HitGoalBlock");
}

// ---- The crowd count at arithmetic gates ----

void PlayerController::CalculateGate(const CalculateGateController& gate) {
    // Every change of the count is saved; a gate's changes commit together.
    const engine::Preferences::SaveBatch save;
    const std::int32_t c = RunProfile::CrowdCount();
    switch (gate.Kind()) {
        case CalculateGateKind::Multiplication: {
            const std::int64_t t = static_cast<std::int64_t>(gate.MultiplicationGateNumber) * c;
            if (c < t) AddFallHumans(t - c);
            ShowGainLabel(c);
            break;
        }
        case CalculateGateKind::Division:
            RemoveFallHumans(c / gate.DivisionGateNumber);
            break;
        case CalculateGateKind::Addition:
            AddFallHumans(gate.AdditionGateNumber);
            ShowGainLabel(c);
            break;
        case CalculateGateKind::Subtraction:
            RemoveFallHumans(std::max(c + gate.AdditionGateNumber, 0));
            break;
    }
    if (RunProfile::CrowdCount() < c) LossRecord::HumansTakenBy(LossRecord::Cause::Gate);
    Sound::GameSound::GatePassed(RunProfile::CrowdCount() - c);
    CameraFoV();
    UpdateHumanCount();
    Vibrate();
}

void PlayerController::RemoveFallHumans(std::int32_t target) {
    std::int32_t toRemove = RunProfile::CrowdCount() - target;
    // The reserve goes first, unseen; then living humans die.
    const std::int32_t fromReserve = std::clamp(toRemove, 0, reserveHumans);
    reserveHumans -= fromReserve;
    toRemove -= fromReserve;
    const auto tagged = engine::FindObjectsWithTag("FallHuman");
    for (auto it = tagged.rbegin(); it != tagged.rend() && toRemove > 0; ++it) {
        auto* human = (*it)->GetComponent<FallHumanController>();
        if (!human || human->isHit) continue;
        human->hitFloor();
        --toRemove;
    }
    // Fewer living humans than the gate removes: the count still ends at the gate's result.
    if (RunProfile::CrowdCount() != target) RunProfile::SetCrowdCount(target);
}

void PlayerController::AddFallHuman() {
    const std::int32_t n = RunProfile::CrowdCount();
    SpawnFallHuman(n);
    RunProfile::SetCrowdCount(Util::SaturatingAdd(n, 1));
}

void PlayerController::SpawnFallHuman(std::int32_t rank) {
    engine::SceneObject* human = engine::Instantiate(FALL_HUMAN_TEMPLATE);
    if (!human) return;
    ++livingAddedHumans;
    engine::Transform& transform = human->GetTransform();
    if (DiskContainer) transform.SetParent(&DiskContainer->GetTransform(), true);
    if (ball) transform.SetPosition(ball->GetTransform().GetPosition());
    engine::Tween::MoveLocalY(transform, AddedHumanRise(rank), ADDED_HUMAN_RISE_TIME)
        .SetRelative()
        .SetEase(engine::Ease::OutExpo);
}

void PlayerController::AddFallHumans(std::int64_t howMany) {
    const std::int64_t falling = std::clamp<std::int64_t>(MAX_LIVING_HUMANS - livingAddedHumans, 0, howMany);
    for (std::int64_t i = 0; i < falling; ++i) AddFallHuman();
    const std::int32_t count = RunProfile::CrowdCount();
    const auto waiting = static_cast<std::int32_t>(
        std::min<std::int64_t>(howMany - falling, std::numeric_limits<std::int32_t>::max() - count));
    if (waiting <= 0) return;
    reserveHumans += waiting;
    RunProfile::SetCrowdCount(count + waiting);
}

void PlayerController::AddedHumanDied() {
    livingAddedHumans = std::max(livingAddedHumans - 1, 0);
    // A division lowers the count without killing anyone: the reserve is never more than the count.
    reserveHumans = std::min(reserveHumans, RunProfile::CrowdCount());
    if (reserveHumans == 0 || livingAddedHumans >= MAX_LIVING_HUMANS) return;
    --reserveHumans;
    SpawnFallHuman(livingAddedHumans);
}

float PlayerController::AddedHumanRise(std::int32_t countBefore) {
    const float rise = static_cast<float>(countBefore) * ADDED_HUMAN_RISE;
    if (rise <= ADDED_HUMAN_RISE_CAP) return rise;
    return ADDED_HUMAN_RISE_CAP - std::fmod(rise - ADDED_HUMAN_RISE_CAP, ADDED_HUMAN_RISE_CAP * 0.5f);
}

void PlayerController::ShowGainLabel(std::int32_t countBefore) {
    if (!plusOneCount) return;
    if (auto* label = plusOneCount->GetComponent<engine::RichText>())
        label->text = "+" + std::to_string(RunProfile::CrowdCount() - countBefore);
    engine::Transform& transform = plusOneCount->GetTransform();
    auto* group = plusOneCount->GetComponent<engine::CanvasGroup>();
    engine::Tween::MoveLocalY(transform, GAIN_LABEL_START_Y, 0.0f);
    if (group) engine::FadeCanvasGroup(*group, 1.0f, 0.0f);
    engine::Tween::MoveLocalY(transform, GAIN_LABEL_RISE, GAIN_LABEL_TIME).SetRelative();
    // Bright for most of its rise, then gone: a slow start keeps it from a faint grey over the shaft.
    if (group) engine::FadeCanvasGroup(*group, 0.0f, GAIN_LABEL_TIME).SetEase(engine::Ease::InOutQuad);
}

// ---- Crowd feedback ----

void PlayerController::CameraFoV() {
    if (AppUtil::IS_GOALED || !MainCamera) return;
    TweenFieldOfView(*MainCamera, FieldOfViewFor(RunProfile::CrowdCount()), FIELD_OF_VIEW_TIME);
}

void PlayerController::Vibrate() {
    if (isVibrating || !engine::Services::Haptics().SupportsVibration() ||
        !EncryptedPlayerPrefs::LoadBool(KEY_ISVIBRATION, true))
        return;
    isVibrating = true;
    engine::Services::Haptics().Selection();
    StartSequence("WaitForVibrateEnabled");
}

engine::Sequence PlayerController::WaitForVibrateEnabled() {
    co_await engine::Seconds(VIBRATE_LOCK_SECONDS);
    isVibrating = false;
}

// ---- End of the run ----

engine::Sequence PlayerController::ReachedGoalArea() {
    AppUtil::IS_GOALED = true;
    AppUtil::IS_PLAYER_WON = true;
    fallAcceralation = GOAL_FALL_ACCERALATION;
    maxspeed = GOAL_MAXSPEED;
    if (MainCamera) {
        TweenFieldOfView(*MainCamera, GOAL_FIELD_OF_VIEW, GOAL_TWEEN_TIME);
        engine::Tween::Rotate(MainCamera->GetTransform(), {GOAL_CAMERA_EULER_X, GOAL_CAMERA_EULER_Y, 0.0f},
                              GOAL_TWEEN_TIME);
    }
    engine::Tween::Float([this] { return cameraAdjuster; }, [this](float value) { cameraAdjuster = value; },
                         GOAL_CAMERA_ADJUSTER, GOAL_TWEEN_TIME)
        .BindTo(*this);
    if (PlayerGameObject) engine::Tween::MoveX(PlayerGameObject->GetTransform(), GOAL_PLAYER_X, GOAL_TWEEN_TIME);
    co_return;
}

engine::Sequence PlayerController::HitGoalBlock() {
    AppUtil::IS_PLAYING = false;
    AppUtil::IS_GAMEOVER = true;
    AppUtil::IS_GOALED = true;
    AppUtil::IS_PLAYER_WON = true;
    if (MainCamera) MainCamera->GetTransform().SetParent(nullptr, true);
    co_await engine::Seconds(RESULT_DELAY_AFTER_WIN);
    EndGame();
}

engine::Sequence PlayerController::HitEndWall() {
    LossRecord::Lost(1.0f - (GetTransform().GetPosition().y - GoalPosY) / LevelDistance, RunProfile::CrowdCount() > 0);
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
        const int level = player ? player->LevelCount() : currentStageNumber;
        if (player) player->SetLevelCount(Util::SaturatingAdd(level, 1));
        const double coinValue = Util::Parameter::Datas::GetCoinValue(level, currentStageNumber);
        Manager::MoneyManager::blockDestroyMoney = Util::SaturatingAdd<std::int64_t>(
            Manager::MoneyManager::blockDestroyMoney, static_cast<std::int64_t>(std::floor(CorrectedCoinInLevel * coinValue)));
    } else {
        engine::Services::Analytics().GameFinished(SCORE_LOST);
    }
    Sound::GameSound::RunEnded(AppUtil::IS_PLAYER_WON);
    DialogManager* dialogs = DialogManager::Instance();
    engine::SceneObject* dialog = dialogs ? dialogs->Show(DialogId::ResultDialog) : nullptr;
    auto* canvas = dialog ? dialog->GetComponentInChildren<engine::Canvas>(true) : nullptr;
    if (!canvas) {
        engine::Log::Error("PlayerController: the result dialog has no canvas to put in front of the camera");
        return;
    }
    canvas->worldCamera = MainCamera;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = RESULT_PLANE_DISTANCE;
}

}  // namespace Vantrel::Controller
