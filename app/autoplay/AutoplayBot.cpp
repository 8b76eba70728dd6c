#include "app/autoplay/AutoplayBot.h"

#include <array>

#include "app/autoplay/CourseMap.h"
#include "app/autoplay/SteeringBot.h"
#include "engine/core/World.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/model/Player.h"
#include "game/ui/ButtonCollect.h"
#include "game/ui/ButtonUpgradeEarning.h"
#include "game/ui/ButtonUpgradePower.h"
#include "game/ui/ButtonUpgradeSpeed.h"
#include "game/ui/ButtonVideoCollect.h"
#include "game/ui/TapTarget.h"
#include "game/util/Datas.h"

namespace app {
namespace {
using Vantrel::Manager::DialogId;

// Where a touch starts the run: the middle of the home screen, away from its controls.
constexpr glm::vec2 START_TAP{540.0f, 1100.0f};
// Where the steering finger goes down; drags run sideways from here.
constexpr glm::vec2 STEERING_ORIGIN{540.0f, 960.0f};

// The upgrades the home screen sells, each with its paid button there.
struct Candidate {
    UpgradeChoice choice;
    const Vantrel::UI::UpgradeKind& kind;
    Vantrel::UI::UpgradeButtonBase* button;
};

std::array<Candidate, 3> Candidates() {
    using namespace Vantrel::UI;
    return {{{UpgradeChoice::Power, POWER_UPGRADE, FindInDialog<ButtonUpgradePower>(DialogId::TopDialog)},
             {UpgradeChoice::Speed, SPEED_UPGRADE, FindInDialog<ButtonUpgradeSpeed>(DialogId::TopDialog)},
             {UpgradeChoice::Earning, EARNING_UPGRADE, FindInDialog<ButtonUpgradeEarning>(DialogId::TopDialog)}}};
}

// The chosen upgrade's button on the home screen when the money buys its next level; for
// "cheapest", the affordable one with the lowest price (power, speed, earning on a tie).
engine::SceneObject* AffordableUpgrade(UpgradeChoice choice) {
    using Vantrel::Util::Parameter::Datas;
    const auto* profile = GameView::Profile();
    if (!profile) return nullptr;
    // Kept by name: `best` points into it after the loop.
    const auto candidates = Candidates();
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates) {
        if (choice != UpgradeChoice::Cheapest && choice != candidate.choice) continue;
        const std::int32_t level = candidate.kind.LevelOf(*profile);
        if (!candidate.button || candidate.kind.IsAtTop(level) || !Datas::IsOverCost(level)) continue;
        if (!best || Datas::GetCost(level) < Datas::GetCost(best->kind.LevelOf(*profile))) best = &candidate;
    }
    return best ? &best->button->GetSceneObject() : nullptr;
}

// x5 only when it is offered; x1 otherwise.
engine::SceneObject* CollectButton(CollectChoice choice) {
    using namespace Vantrel::UI;
    engine::Component* button = nullptr;
    if (choice == CollectChoice::X5) button = FindInDialog<ButtonVideoCollect>(DialogId::ResultDialog);
    if (!button) button = FindInDialog<ButtonCollect>(DialogId::ResultDialog);
    return button ? &button->GetSceneObject() : nullptr;
}
}  // namespace

AutoplayBot::AutoplayBot(engine::InputState& input, const Options& options)
    : finger_(input),
      collect_(options.collect),
      buy_(options.buy),
      skill_(options.skill),
      lastLevel_(options.lastLevel),
      triesPerLevel_(options.triesPerLevel),
      hand_(options.seed.value_or(0)) {}

bool AutoplayBot::IsDone(const RunRecord& run) const {
    const auto* profile = GameView::Profile();
    const int levelCount = profile ? profile->LevelCount() : 0;
    return levelCount > lastLevel_ || (!run.won && run.attempt >= triesPerLevel_);
}

void AutoplayBot::BeforeFrame(const GameView::Snapshot& state) {
    if (state.isPlaying && !state.isGameOver) {
        // In the goal area the game steers no more.
        if (!state.isGoaled) Steer();
        return;
    }
    if (finger_.IsDown()) {
        finger_.Release();
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (state.dialog == DialogId::ResultDialog)
        OnResult();
    else if (state.dialog == DialogId::TopDialog && state.gameIsReady && !state.isGameOver && GameView::Player())
        OnHomeScreen();
}

void AutoplayBot::Steer() {
    auto* player = GameView::Player();
    if (!player || !player->PlayerGameObject) return;
    const engine::Transform& steered = player->PlayerGameObject->GetTransform();
    if (!finger_.IsDown()) {
        // The run controller takes the finger's first position and the player object's place as the origin.
        finger_.Press(STEERING_ORIGIN);
        steeringOrigin_ = STEERING_ORIGIN;
        steeringStartX_ = steered.GetLocalPosition().x;
        hand_.Grip();
        return;
    }
    SteeringBot::Player view;
    view.x = steered.GetPosition().x;
    view.y = player->GetTransform().GetPosition().y;
    view.offsetX = view.x - steered.GetLocalPosition().x;
    if (const auto* profile = GameView::Profile()) view.crowd = profile->CurrentOwnDiskCount();
    course_.Read();
    const float wanted = SteeringBot::TargetLocalX(course_, view, skill_);
    const float target = skill_ == Skill::Casual ? hand_.Steer(wanted) : wanted;
    const float pixels = (target - steeringStartX_) * Vantrel::Controller::PlayerController::STEERING_PIXELS_PER_UNIT;
    finger_.MoveTo({steeringOrigin_.x + pixels, steeringOrigin_.y});
}

void AutoplayBot::OnHomeScreen() {
    if (engine::SceneObject* upgrade = AffordableUpgrade(buy_)) {
        TapAndWait(Vantrel::UI::ScreenCentreOf(*upgrade), FRAMES_BETWEEN_TAPS);
        return;
    }
    TapAndWait(START_TAP, FRAMES_BETWEEN_TAPS);
}

void AutoplayBot::OnResult() {
    if (engine::SceneObject* button = CollectButton(collect_))
        TapAndWait(Vantrel::UI::ScreenCentreOf(*button), FRAMES_BETWEEN_COLLECT_TAPS);
}

void AutoplayBot::TapAndWait(glm::vec2 position, int frames) {
    finger_.Tap(position);
    waitFrames_ = frames;
}

}  // namespace app
