#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/controller/Crowd.h"

namespace Vantrel::Controller {

class CalculateGateController;
class GateController;

// The run controller on the player object: prepares the level, turns touches into the start
// of the run and into steering, drives the ball's fall, reacts to everything the player object
// touches, passes arithmetic gates to the crowd, gives the crowd feedback and ends the run.
class PlayerController : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float FALL_ACCERALATION_AT_START = -96.2f;
    static constexpr float MAXSPEED_AT_START = -22.5f;
    static constexpr float FALL_ACCERALATION_AT_LIMIT = -190.0f;
    static constexpr float STEERING_PIXELS_PER_UNIT = 20.0f;
    static constexpr float STEERING_BOUND_X = 6.0f;
    static constexpr float CAMERA_HEIGHT_STEPS_PER_UNIT = 100.0f;  // the ball's height is rounded down to 0.01
    static constexpr int STAGE_COUNT = 13;
    static constexpr int FIRST_RANDOM_STAGE_LEVEL = 14;
    static constexpr int STARTING_HUMAN_SLOTS = 18;
    static constexpr const char* STAGE_PATH = "Prefabs/Stages/Stage_";
    // Physics steps with no living human above the floor that holds the player before the
    // floor counts as out of reach; a human entering its trigger strikes well within them.
    static constexpr int FLOOR_OUT_OF_REACH_STEPS = 5;

    // The gain label.
    static constexpr float GAIN_LABEL_START_Y = -88.0f;
    static constexpr float GAIN_LABEL_RISE = 40.0f;
    static constexpr float GAIN_LABEL_TIME = 0.8f;

    // Crowd feedback.
    static constexpr float FIELD_OF_VIEW_BASE = 55.0f;
    static constexpr float FIELD_OF_VIEW_PER_HUMAN = 0.4f;
    static constexpr float FIELD_OF_VIEW_CAP = 65.0f;
    static constexpr float FIELD_OF_VIEW_TIME = 1.0f;
    static constexpr double VIBRATE_LOCK_SECONDS = 0.6;

    // End of the run.
    static constexpr float GOAL_FALL_ACCERALATION = -30.0f;
    static constexpr float GOAL_MAXSPEED = -22.0f;
    static constexpr float GOAL_FIELD_OF_VIEW = 75.0f;
    static constexpr float GOAL_CAMERA_ADJUSTER = 5.0f;
    static constexpr float GOAL_CAMERA_EULER_X = 10.0f;
    static constexpr float GOAL_CAMERA_EULER_Y = -10.0f;
    static constexpr float GOAL_PLAYER_X = 0.0f;
    static constexpr float GOAL_TWEEN_TIME = 2.5f;
    static constexpr double RESULT_DELAY_AFTER_WIN = 2.0;
    static constexpr double RESULT_DELAY_AFTER_LOSS = 1.0;
    static constexpr int SCORE_WON = 1;
    static constexpr int SCORE_LOST = 0;
    static constexpr float RESULT_PLANE_DISTANCE = 20.0f;

    // Set in the scene.
    engine::Ref<engine::SceneObject> ball;              // its height drives the camera; new humans appear at it
    engine::Ref<engine::PhysicsBody> ballRigidBody;     // pushed down in every physics step
    engine::Ref<engine::SceneObject> PlayerGameObject;  // steering moves its local x
    engine::Ref<engine::SceneObject> DiskContainer;     // parent of the humans added during the run
    engine::Ref<engine::SceneObject> plusOneCount;      // the gain label (rich text and canvas group)
    engine::Ref<engine::Text> currentLevel;
    engine::Ref<engine::Image> ProgressGauge;                    // 0 at the start height, 1 at the goal
    std::vector<engine::Ref<engine::SceneObject>> InitialHuman;  // the starting-human slots 1 to 18
    engine::Ref<engine::Text> CountText;

    // The run.
    std::int32_t CorrectedCoinInLevel = 0;          // coins collected in this run
    std::int32_t BreakedGoalGateCounteInLevel = 0;  // gate floors broken inside the goal area
    engine::Ref<engine::SceneObject> currentStage;
    int currentStageNumber = 1;        // which of the stages the run plays
    bool isOnNotBreakedFloor = false;  // the hold: resting on a gate floor or in a chainsaw
    bool isVibrating = false;          // the haptic lock
    float cameraAdjuster = 0.0f;       // camera height above the ball
    float fallAcceralation = FALL_ACCERALATION_AT_START;
    float maxspeed = MAXSPEED_AT_START;
    engine::Ref<engine::Camera> MainCamera;
    float StartPosY = 0.0f;
    float GoalPosY = 0.0f;
    float LevelDistance = 0.0f;

    PlayerController();

    // Shows the starting-human slots for the power level; the power upgrade calls it again.
    void ShowInitialFallHumans();
    // Shows the crowd count in CountText.
    void UpdateHumanCount();
    // Tweens the camera's field of view to the one for the current count.
    void CameraFoV();
    // One haptic pulse, at most one per VIBRATE_LOCK_SECONDS.
    void Vibrate();

    bool IsHolding() const { return isHolding; }
    Crowd& GetCrowd() { return crowd; }

    static void Fields(engine::FieldList<PlayerController>& f) {
        f.Add("ball", &PlayerController::ball);
        f.Add("ballRigidBody", &PlayerController::ballRigidBody);
        f.Add("PlayerGameObject", &PlayerController::PlayerGameObject);
        f.Add("DiskContainer", &PlayerController::DiskContainer);
        f.Add("plusOneCount", &PlayerController::plusOneCount);
        f.Add("currentLevel", &PlayerController::currentLevel);
        f.Add("ProgressGauge", &PlayerController::ProgressGauge);
        f.Add("InitialHuman", &PlayerController::InitialHuman);
        f.Add("CountText", &PlayerController::CountText);
    }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnAfterUpdate() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerContinue(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
    void OnCollisionBegin(engine::Collision& collision) override;

    void setStage();
    // The crowd count is the humans shown: the starting humans and any the stage carries.
    void CountCrowd();
    void SetTouchBegan();
    void SetTouchEnded();
    void StartGame();

    // Holding the player on `gate` with no living human above it would hold it for ever.
    void LetGoOfUnreachableFloor(GateController& gate);

    void CalculateGate(const CalculateGateController& gate);
    void ShowGainLabel(std::int32_t countBefore);
    void TweenFieldOfView(float target, float duration);
    void EndGame();

    engine::Sequence AimOperation();
    engine::Sequence WaitForVibrateEnabled();
    engine::Sequence ReachedGoalArea();
    engine::Sequence HitGoalBlock();
    engine::Sequence HitEndWall();

    Crowd crowd{ball, DiskContainer};
    bool isHolding = false;
    bool isAddedInitialFallHumans = false;
    int stepsWithFloorOutOfReach = 0;
    bool touchBeganOnControl = false;  // the touch in progress belongs to a home-screen control
};

}  // namespace Vantrel::Controller
