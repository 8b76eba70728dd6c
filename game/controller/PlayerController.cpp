/*
 * Runs a level from the home screen to its end. OnStart shows the starting humans, loads the stage
 * and counts the crowd; the first accepted release of a touch starts play. From then on OnUpdate
 * tracks progress and ends the run when the crowd count reaches zero, OnFixedStep drives the ball,
 * and OnAfterUpdate moves the camera after it. Trigger contacts change the crowd, hold the ball on
 * floors or start the goal and end sequences. The AppUtil flags gate nearly every step, and
 * isOnNotBreakedFloor links the contacts to the physics step.
 */
#include "game/controller/PlayerController.h"

#include <algorithm>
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/GateController.h"
#include "game/controller/HomeScreenTouch.h"
#include "game/controller/LossRecord.h"
#include "game/controller/PhysicsLayers.h"
#include "game/controller/RunProfile.h"
#include "game/manager/DialogManager.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/ThemeManager.h"
#include "game/model/Player.h"
#include "game/services/GameSound.h"
#include "game/util/AppUtil.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Controller {
namespace {
using Manager::DialogId;
using Manager::DialogManager;

constexpr const char* KEY_ISVIBRATION = "KEY_ISVIBRATION";

// The field of view that shows a crowd of `count`.
float FieldOfViewFor(std::int32_t count) {
    // The first human needs no extra width, so counts of 1, 0 or less all get the base view.
    if (count < 2) return PlayerController::FIELD_OF_VIEW_BASE;
    const float widened =
        (count - 1) * PlayerController::FIELD_OF_VIEW_PER_HUMAN + PlayerController::FIELD_OF_VIEW_BASE;
    return std::min(widened, PlayerController::FIELD_OF_VIEW_CAP);
}

// Whether a human that is not dying matches `where`.
template <class Where>
bool AnyLivingHuman(Where where) {
    // A human that was hit stays in the scene until its delayed removal and still bears the tag,
    // so isHit has to be checked as well.
    return std::ranges::any_of(engine::FindObjectsWithTag("FallHuman"), [&where](const engine::SceneObject* object) {
        const auto* human = object->GetComponent<FallHumanController>();
        return human && !human->isHit && where(*object);
    });
}
}  // namespace

PlayerController::PlayerController() {
    // StartSequence finds a sequence by this text, so a renamed one must change here and at every
    // place that starts it.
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
    // These flags live outside this object and would carry the last run's state into the new one
    // if they were not cleared.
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
    // Must come before setStage, which ends by counting the humans that are shown.
    ShowInitialFallHumans();
    MainCamera = engine::Camera::Main();
    // The camera's starting height becomes the fixed offset that OnAfterUpdate adds to the ball's
    // height.
    if (MainCamera)
        cameraAdjuster = MainCamera->GetTransform().GetLocalPosition().y;
    else
        engine::Log::Error("PlayerController: no camera on an object tagged \"MainCamera\"");
    setStage();
    isVibrating = false;
}

// The first call after OnStart only shows the humans; a later call also plays the burst on the
// newest slot, because isAddedInitialFallHumans is set by then.
void PlayerController::ShowInitialFallHumans() {
    Model::Player* player = RunProfile::Get();
    if (!player) return;
    const std::int32_t power = player->LevelPower();
    auto slot = [this](std::int32_t number) -> engine::SceneObject* {
        const auto index = static_cast<std::size_t>(number - 1);
        // Slot numbers start at 1 and the array at 0. The bounds check also covers a template that
        // fills fewer slots than STARTING_HUMAN_SLOTS.
        return index < InitialHuman.size() ? InitialHuman[index].Get() : nullptr;
    };
    const bool newSlotInRange = 1 <= power && power <= STARTING_HUMAN_SLOTS;
    // Pass 0 shows nobody but still counts for the burst: power 3 makes four passes, so the effect
    // is played four times.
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
    // From this level on the level number no longer names a stage, so one is drawn at random; the
    // player's own level stays unchanged.
    if (n >= FIRST_RANDOM_STAGE_LEVEL) n = engine::Random::Range(1, STAGE_COUNT + 1);
    currentStageNumber = n;
    if (ProgressGauge) ProgressGauge->SetFillAmount(0.0f);
    engine::Destroy(currentStage);
    const std::string stage = STAGE_PATH + std::to_string(n);
    currentStage = engine::Instantiate(stage);
    if (auto* themes = engine::FindObjectOfType<Manager::ThemeManager>()) themes->Apply(n);
    StartPosY = GetTransform().GetPosition().y;
    // The goal is part of the stage, so it can be looked up only after the stage has been
    // instantiated.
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
    crowd.CountShown();
    UpdateHumanCount();
}

// Only writes the label. Code that changes the count must call this afterwards, or the old number
// stays on screen.
void PlayerController::UpdateHumanCount() {
    if (CountText) CountText->text = std::to_string(Crowd::Count());
}

// ---- Touches and steering ----

void PlayerController::OnUpdate() {
    const TouchInfo t = AppUtil::GetTouch();
    if (AppUtil::IS_GAMEOVER) return;
    if (t == TouchInfo::Ended)
        SetTouchEnded();
    else if (t == TouchInfo::Began)
        SetTouchBegan();
    // Checked after the touch handling because SetTouchEnded may just have started the run, which
    // then gets its first progress update in this same frame.
    if (!AppUtil::IS_PLAYING || AppUtil::IS_GAMEOVER) return;
    // With the start at 100 and the goal at -100 the distance is 200, so a player at 50 gives 1 -
    // 150 / 200 = 0.25.
    if (ProgressGauge) ProgressGauge->SetFillAmount(1.0f - (GetTransform().GetPosition().y - GoalPosY) / LevelDistance);

    // The crowd is gone: the run ends.
    if (Crowd::Count() > 0) return;
    // Outside the goal area the ball is stopped where the last human was lost; inside it the ball
    // keeps its speed.
    if (!AppUtil::IS_GOALED && ballRigidBody) ballRigidBody->SetVelocity(glm::vec3(0.0f));
    // An empty crowd ends the run without any contact: as a win if the player has already won,
    // otherwise the way the end wall does.
    StartSequence(AppUtil::IS_PLAYER_WON ? "HitGoalBlock" : "HitEndWall");
}

void PlayerController::SetTouchBegan() {
    if (AppUtil::IS_GAMEOVER) return;
    // Stored before any early return, because SetTouchEnded needs it to ignore the release of this
    // same touch, wherever the finger lifts.
    touchBeganOnControl = HomeScreenTouch::BeganOnControl();
    if (HomeScreenTouch::SwallowedByControl() || touchBeganOnControl) return;
    if (!HomeScreenTouch::ReachesTheRun()) {
        HomeScreenTouch::LogIgnored();
        return;
    }
    isHolding = true;
    // A press before play steers nothing, since the steering loop requires IS_PLAYING; it is the
    // release that starts the run.
    StartSequence("AimOperation");
}

void PlayerController::SetTouchEnded() {
    // Read into a variable first, so that both this flag and touchBeganOnControl are cleared on
    // every release. Inside the condition below, a touch begun on a control would skip the call
    // and leave the flag to swallow a later touch.
    const bool swallowed = HomeScreenTouch::SwallowedByControl();
    if (std::exchange(touchBeganOnControl, false) || swallowed) return;
    if (!HomeScreenTouch::ReachesTheRun()) {
        HomeScreenTouch::LogIgnored();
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

// Steers relative to where the finger went down, so the player does not jump to the finger. One
// sequence serves one press and ends with the release, the goal or the end of the game.
engine::Sequence PlayerController::AimOperation() {
    while (!engine::Input::GetMouseButtonDown(0)) co_await engine::NextFrame();
    const glm::vec2 origin = engine::Input::MousePosition();
    if (!PlayerGameObject) co_return;
    const glm::vec3 start = PlayerGameObject->GetTransform().GetLocalPosition();
    while (engine::Input::GetMouseButton(0) && AppUtil::IS_PLAYING && !AppUtil::IS_GAMEOVER && !AppUtil::IS_GOALED &&
           PlayerGameObject) {
        // The position is worked out from the press each frame, not added up. A finger dragged
        // past the bound must therefore come back to where it crossed it before the player moves
        // again.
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
        // Repeated every step while the floor holds, so that gravity or a push cannot build up
        // speed.
        ballRigidBody->SetVelocity(glm::vec3(0.0f));
        return;
    }
    // Falling speeds are negative, so "greater" means slower: with a limit of -20, a ball at -15
    // is pushed on and one at -21 is not. Reaching the limit outside the goal area also changes
    // the force used for later pushes.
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
    // Rounds the ball's height down to a fixed step, so the camera moves in small notches: with 10
    // steps per unit, 7.38 becomes 7.3.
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
            engine::Log::Error("\"" + object.GetName() +
                               "\" is tagged \"CalculateGate\" but has no CalculateGateController");
    } else if (object.CompareTag("Gate")) {
        if (auto* gate = object.GetComponent<GateController>(); gate && !gate->isBreaked)
            LossRecord::LandedOnFloor(gate->gateHP, Crowd::Count());
        // Holds the ball from the first contact; OnTriggerContinue then keeps the flag in line
        // with the gate's own isBreaked.
        isOnNotBreakedFloor = true;
        stepsWithFloorOutOfReach = 0;
        CameraFoV();
        AppUtil::IS_COLIDING_GATE = true;
    } else if (object.CompareTag("ChainSaw")) {
        // A saw holds the ball like a floor, but no hit points end it: the flag falls when the
        // contact ends.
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
    // Comes before the flag is read, so a gate broken by this call releases the ball in the same
    // step.
    if (!gate->isBreaked) LetGoOfUnreachableFloor(*gate);
    isOnNotBreakedFloor = !gate->isBreaked;
}

// Frees a ball held by a gate that no living human can strike any more, because none is above it.
// The wait counts steps in a row, and one human above the floor starts it again.
void PlayerController::LetGoOfUnreachableFloor(GateController& gate) {
    const float floorY = gate.GetTransform().GetPosition().y;
    if (AnyLivingHuman(
            [floorY](const engine::SceneObject& human) { return human.GetTransform().GetPosition().y > floorY; })) {
        stepsWithFloorOutOfReach = 0;
        return;
    }
    // A human just below the floor's middle may still be entering its trigger.
    if (++stepsWithFloorOutOfReach < FLOOR_OUT_OF_REACH_STEPS) return;
    stepsWithFloorOutOfReach = 0;
    // Nothing left above can break the floor: the run goes on as with the crowd gone.
    if (AnyLivingHuman([](const engine::SceneObject&) { return true; })) {
        // Living humans have already fallen past, so the gate opens and the ball can follow them.
        gate.Break();
        return;
    }
    // The count may still be above zero though no living human was found; setting it to zero makes
    // OnUpdate end the run.
    Crowd::SetCount(0);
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

// ---- Arithmetic gates ----

void PlayerController::CalculateGate(const CalculateGateController& gate) {
    // Every change of the count is saved; a gate's changes commit together.
    const engine::Preferences::SaveBatch save;
    // The count before the gate is the base for the gain label, the loss record and the sound, so
    // it must be read before the switch.
    const std::int32_t c = Crowd::Count();
    switch (gate.Kind()) {
        case CalculateGateKind::Multiplication: {
            // Widened before multiplying: 100,000 humans times 50,000 is 5,000,000,000, more than
            // 32 bits hold. Only the difference is added, so 10 humans at a gate of 3 gain 20, and
            // a factor of 1 changes nothing.
            const std::int64_t t = static_cast<std::int64_t>(gate.MultiplicationGateNumber) * c;
            if (c < t) crowd.Add(t - c);
            ShowGainLabel(c);
            break;
        }
        // Whole-number division drops the remainder: 7 humans at a gate of 2 leave 3.
        case CalculateGateKind::Division: crowd.RemoveDownTo(c / gate.DivisionGateNumber); break;
        case CalculateGateKind::Addition:
            crowd.Add(gate.AdditionGateNumber);
            ShowGainLabel(c);
            break;
        // The amount to take away is held as a negative number: 12 humans with -5 leave 7, and
        // with -20 the result is raised to 0.
        case CalculateGateKind::Subtraction: crowd.RemoveDownTo(std::max(c + gate.AdditionGateNumber, 0)); break;
    }
    // Only a gate that really took humans becomes the latest cause of loss.
    if (Crowd::Count() < c) LossRecord::HumansTakenBy(LossRecord::Cause::Gate);
    Sound::GameSound::GatePassed(Crowd::Count() - c);
    CameraFoV();
    UpdateHumanCount();
    Vibrate();
}

void PlayerController::ShowGainLabel(std::int32_t countBefore) {
    if (!plusOneCount) return;
    // Shows the difference in the real count, not the gate's number, so it must run after the
    // humans were added.
    if (auto* label = plusOneCount->GetComponent<engine::RichText>())
        label->text = "+" + std::to_string(Crowd::Count() - countBefore);
    engine::Transform& transform = plusOneCount->GetTransform();
    auto* group = plusOneCount->GetComponent<engine::CanvasGroup>();
    // The tweens of zero length put the label back at its start, fully visible, before the
    // relative rise; without them each gain would begin where the last one ended.
    engine::Tween::MoveLocalY(transform, GAIN_LABEL_START_Y, 0.0f);
    if (group) engine::FadeCanvasGroup(*group, 1.0f, 0.0f);
    engine::Tween::MoveLocalY(transform, GAIN_LABEL_RISE, GAIN_LABEL_TIME).SetRelative();
    // Bright for most of its rise, then gone: a slow start keeps it from a faint grey over the shaft.
    if (group) engine::FadeCanvasGroup(*group, 0.0f, GAIN_LABEL_TIME).SetEase(engine::Ease::InOutQuad);
}

// ---- Crowd feedback ----

void PlayerController::CameraFoV() {
    // The view is no longer fitted to the crowd once the goal is reached.
    if (AppUtil::IS_GOALED) return;
    TweenFieldOfView(FieldOfViewFor(Crowd::Count()), FIELD_OF_VIEW_TIME);
}

void PlayerController::TweenFieldOfView(float target, float duration) {
    if (!MainCamera) return;
    engine::Camera& camera = *MainCamera;
    // Both lambdas hold the camera by reference, so the tween is bound to it and must not outlive
    // it.
    engine::Tween::Float([&camera] { return camera.fieldOfView; },
                         [&camera](float value) { camera.fieldOfView = value; }, target, duration)
        .BindTo(camera);
}

void PlayerController::Vibrate() {
    if (isVibrating || !engine::Services::Haptics().SupportsVibration() ||
        !EncryptedPlayerPrefs::LoadBool(KEY_ISVIBRATION, true))
        return;
    // Taken before the pulse and held until WaitForVibrateEnabled ends, so gates passed in quick
    // succession give one pulse, not a run of them. Requests in between are dropped, not queued.
    isVibrating = true;
    engine::Services::Haptics().Selection();
    StartSequence("WaitForVibrateEnabled");
}

engine::Sequence PlayerController::WaitForVibrateEnabled() {
    co_await engine::Seconds(VIBRATE_LOCK_SECONDS);
    // The only release of the lock during a run; if this sequence did not finish, later gates
    // would stay without vibration.
    isVibrating = false;
}

}  // namespace Vantrel::Controller
