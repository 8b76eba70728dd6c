#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Sprite.h"
#include "game/GameComponents.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/manager/SceneManager.h"
#include "game/model/Player.h"
#include "game/ui/TapTarget.h"
#include "game/util/Datas.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "tests/game/GameFixture.h"

// The game's real dialog templates, images, parameter table and translations, with stand-ins
// for "MainScene" (one empty object) and the stages (a goal only), and the managers that
// survive scene loads.
// Taps go through the engine's input and UI events, as a finger's would.
class UiFixture : public GameFixture {
protected:
    UiFixture() {
        Vantrel::RegisterGameComponents();
        BuildAssetsFolder();
        engine::Paths::SetAssetsFolder(assets);
        // Must follow the change of folder and come before the managers, or they could be given
        // assets cached from another test's folder.
        ForgetAssets();
        engine::SceneObject& managers = world->CreateObject("Managers");
        player = &managers.AddComponent<Vantrel::Model::Player>();
        managers.AddComponent<Vantrel::Manager::PlayerDataManager>().player = player;
        dialogs = &managers.AddComponent<Vantrel::Manager::DialogManager>();
        managers.AddComponent<Vantrel::Manager::SceneManager>();
        // One frame lets the managers start before a test uses them.
        Frames(1);
    }
    ~UiFixture() override {
        // The world goes before the caches and the folder, so that no component is still using an
        // asset when they are cleared.
        world.reset();
        engine::Paths::SetAssetsFolder({});
        ForgetAssets();
        // remove_all deletes symbolic links without following them, so the real assets stay
        // untouched.
        std::filesystem::remove_all(assets);
    }

    engine::SceneObject* Show(Vantrel::Manager::DialogId id) { return dialogs->Show(id); }

    // The first control of type T in `dialog` (inactive ones too).
    template <class T>
    T* Find(engine::SceneObject* dialog) {
        return dialog ? dialog->GetComponentInChildren<T>(true) : nullptr;
    }

    // A finger on the centre of `object`, lifted `holdSeconds` later.
    void Tap(const engine::SceneObject& object, float holdSeconds = 0.2f) {
        TapAt(Vantrel::UI::ScreenCentreOf(object), holdSeconds);
    }
    // Press and release fall in separate frames, and the second one lasts holdSeconds. The whole
    // hold thus passes in the frame that also handles the release.
    void TapAt(glm::vec2 point, float holdSeconds = 0.2f) {
        world->GetSystem<engine::InputState>().PointerDown(point);
        Frames(1);
        world->GetSystem<engine::InputState>().PointerUp(point);
        Frames(1, holdSeconds);
    }

    // A run controller on the object tagged "Player", with its 18 hidden starting-human slots,
    // started, as the game scene has it.
    Vantrel::Controller::PlayerController& AddRunController() {
        engine::SceneObject& camera = world->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        engine::SceneObject& object = world->CreateObject("Player");
        object.SetTag("Player");
        auto& controller = object.AddComponent<Vantrel::Controller::PlayerController>();
        // Slots are added in name order, so InitialHuman[0] is the object named InitialHuman1. The
        // list is complete before the frame below starts the controller.
        for (int i = 1; i <= Vantrel::Controller::PlayerController::STARTING_HUMAN_SLOTS; ++i) {
            engine::SceneObject& slot = world->CreateObject("InitialHuman" + std::to_string(i), &object.GetTransform());
            slot.SetActive(false);
            controller.InitialHuman.push_back(&slot);
        }
        Frames(1);
        return controller;
    }

    static std::string Stored(const char* key) { return EncryptedPlayerPrefs::LoadString(key, ""); }
    static engine::RecordingHaptics& Haptics() {
        // A cast to a reference throws when another kind of service is installed, so a test fails
        // at once and does not read the wrong object.
        return dynamic_cast<engine::RecordingHaptics&>(engine::Services::Haptics());
    }
    static engine::RecordingAnalytics& Analytics() {
        return dynamic_cast<engine::RecordingAnalytics&>(engine::Services::Analytics());
    }

    // Both belong to the managers object in the world and must not be used once the world is
    // reset.
    Vantrel::Model::Player* player = nullptr;
    Vantrel::Manager::DialogManager* dialogs = nullptr;
    std::filesystem::path assets;

private:
    // These caches are static and outlast a world, so they are dropped each time the assets folder
    // changes, on the way in and on the way out.
    static void ForgetAssets() {
        engine::Resources::ClearCache();
        engine::Sprite::ClearCache();
        Vantrel::Util::Parameter::Datas::Reset();
    }

    void BuildAssetsFolder() {
        namespace fs = std::filesystem;
        const fs::path real = GATEFALL_ASSETS_DIR;
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id with suite and test name gives tests running at the same time separate
        // folders.
        assets = fs::temp_directory_path() / ("gatefall_ui_" + std::to_string(::getpid()) + "_" +
                                              std::string(test->test_suite_name()) + "_" + test->name());
        // Clears what an interrupted run may have left under the same name; creating a link where
        // one already exists would throw.
        fs::remove_all(assets);
        // Prefabs and Stages are real folders, and only Dialogs inside Prefabs is a link. Linking
        // Prefabs as a whole would make the stage files below land in the real assets.
        fs::create_directories(assets / "Prefabs" / "Stages");
        fs::create_directories(assets / "Scenes");
        fs::create_directory_symlink(real / "Prefabs" / "Dialogs", assets / "Prefabs" / "Dialogs");
        fs::create_directory_symlink(real / "Images", assets / "Images");
        fs::create_directory_symlink(real / "MasterData", assets / "MasterData");
        fs::create_symlink(real / "Localize.tsv", assets / "Localize.tsv");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(assets / "Scenes" / "MainScene.json") << R"({ "objects": [ { "name": "Ground" } ] })";
        for (int stage = 1; stage <= Vantrel::Controller::PlayerController::STAGE_COUNT; ++stage)
            std::ofstream(assets / "Prefabs" / "Stages" / ("Stage_" + std::to_string(stage) + ".json"))
                << R"({ "name": "Stage", "children": [ { "name": "Goal", "tag": "Goal", "position": [0, -100, 0] } ] })";
    }
};
