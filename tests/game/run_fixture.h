#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "game/GameComponents.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "tests/game/GameFixture.h"

// The game scene on the run fixtures: the shipped MainScene and human template, with small
// stages of its own (Stage_1 a whole course, Stage_2 nothing but a far goal, Stage_3 a gate
// floor of 3 hit points just below the start) and plain dialogs.
class RunFixture : public GameFixture {
protected:
    static constexpr int EMPTY_STAGE = 2;
    static constexpr int GATE_FLOOR_STAGE = 3;

    RunFixture() {
        Vantrel::RegisterGameComponents();
        engine::Paths::SetAssetsFolder(GATEFALL_FIXTURES_DIR "/run");
        engine::Resources::ClearCache();
        engine::Random::Seed(7);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    ~RunFixture() override {
        world.reset();
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(true);
        engine::Paths::SetAssetsFolder({});
        engine::Resources::ClearCache();
    }

    // Saves the profile values the scene start reads, then loads the game scene and runs the
    // first frame (every start step).
    void StartScene(int level = EMPTY_STAGE, int power = 1) {
        EncryptedPlayerPrefs::SaveString("LEVEL_COUNT", std::to_string(level));
        EncryptedPlayerPrefs::SaveString("POWER_LEVEL", std::to_string(power));
        ASSERT_TRUE(engine::LoadSceneNow(*world, "MainScene"));
        Frames(1);
    }

    // The same with a crowd of `count`: a saved power level is one at least, so for a crowd of
    // none the first starting human is hidden again.
    void StartSceneWithCrowd(int count) {
        StartScene(EMPTY_STAGE, std::max(count, 1));
        if (count > 0) return;
        Player().InitialHuman[0]->SetActive(false);
        Profile().SetCurrentOwnDiskCount(0);
    }

    // A touch that begins in one frame and ends in the next, at `x` pixels.
    void Tap(float x = 540.0f) {
        world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Began, {x, 900.0f});
        Frames(1);
        world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Ended, {x, 900.0f});
        Frames(1);
    }

    // Starts the run with a tap on the home screen.
    void StartRun() {
        Tap();
        ASSERT_TRUE(AppUtil::IS_PLAYING);
    }

    Vantrel::Controller::PlayerController& Player() {
        return *world->FindObjectOfType<Vantrel::Controller::PlayerController>();
    }
    Vantrel::Model::Player& Profile() { return *Vantrel::Manager::PlayerDataManager::Instance()->Player(); }
    int Count() { return Profile().CurrentOwnDiskCount(); }
    Vantrel::Manager::DialogManager& Dialogs() { return *Vantrel::Manager::DialogManager::Instance(); }

    std::vector<Vantrel::Controller::FallHumanController*> Humans() {
        std::vector<Vantrel::Controller::FallHumanController*> humans;
        for (engine::SceneObject* o : world->FindObjectsWithTag("FallHuman"))
            humans.push_back(o->GetComponent<Vantrel::Controller::FallHumanController>());
        return humans;
    }
    int LivingHumans() {
        int living = 0;
        for (auto* human : Humans()) living += human->isHit ? 0 : 1;
        return living;
    }

    // A course object built in code: a trigger box tagged `tag` at `position`.
    engine::SceneObject& MakeTrigger(const std::string& tag, glm::vec3 position = glm::vec3(0.0f, -500.0f, 0.0f)) {
        engine::SceneObject& object = world->CreateObject(tag);
        object.SetTag(tag);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        return object;
    }
    static engine::Collider& ColliderOf(engine::SceneObject& object) {
        return *object.GetComponent<engine::Collider>();
    }
    engine::Collider& PlayerCollider() { return ColliderOf(Player().GetSceneObject()); }

    // Delivers a trigger contact to `receiver` as the physics step would.
    static void TriggerBegin(engine::Component& receiver, engine::Collider& other) { receiver.OnTriggerBegin(other); }
    static void TriggerContinue(engine::Component& receiver, engine::Collider& other) {
        receiver.OnTriggerContinue(other);
    }
    static void TriggerEnd(engine::Component& receiver, engine::Collider& other) { receiver.OnTriggerEnd(other); }

    engine::RecordingAnalytics& Analytics() {
        return static_cast<engine::RecordingAnalytics&>(engine::Services::Analytics());
    }
    engine::RecordingHaptics& Haptics() { return static_cast<engine::RecordingHaptics&>(engine::Services::Haptics()); }

    // Runs frames until `done` holds, at most `limit` frames; true when it held.
    template <class Done>
    bool RunUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    std::vector<std::string> errors;
};
