// The run at full size. BM_RunFrame: one frame of a run with N humans falling through trigger
// slabs (its one fixed step, the physics, every component), against BM_RawBulletRun/N, the same
// bodies, shapes, layout, pushes and pose write-back done by Bullet alone (BM_RawBulletRunRigid:
// the crowd as rigid bodies that Bullet's dynamics steps). BM_GateBurst: a crowd of 500
// passing a x10 gate and the second after it, against one raw SQLite commit per added human and
// the 16.7 ms of a frame at 60 per second. BM_LevelSimCrowd: a crowd of N held for 20 s of game
// time. BM_LevelSim: stage 1 played from the first touch to the result dialog, game time against
// wall time.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTempDir.h"
#include "bench/RawSqliteCommit.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/Services.h"
#include "game/GameComponents.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "game/util/AppUtil.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vantrel::Controller::PlayerController;

constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60;
constexpr float HUMAN_SPACING = 0.85f;  // the column the gates build: one human per 0.85 up
constexpr int SLABS = 1000;             // far more than any benchmark falls through
constexpr float SLAB_SPACING = 10;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The game scene with its profile in a preference file of a fresh folder, at `level`.
class BenchGame {
public:
    explicit BenchGame(int level) {
        Vantrel::Util::PrefsSettings::Install({"BenchPassPhrase12345", "BenchSaltValue123456"});
        engine::Preferences::Install(engine::Preferences::Open(dir_.Path() / "prefs.sqlite3"));
        engine::Services::InstallRecordingBackends();
        AppUtil::ResetFlags();
        Vantrel::Manager::MoneyManager::blockDestroyMoney = 0;
        Vantrel::RegisterGameComponents();
        engine::Paths::SetAssetsFolder(GATEFALL_ASSETS_DIR);
        engine::Resources::ClearCache();
        EncryptedPlayerPrefs::SaveString("LEVEL_COUNT", std::to_string(level));
        world_ = std::make_unique<engine::World>();
        loaded_ = engine::LoadSceneNow(*world_, "MainScene");
        if (loaded_) world_->Frame(FRAME_SECONDS);
    }
    ~BenchGame() {
        world_.reset();
        engine::Preferences::Install(engine::Preferences::Open(""));
    }

    bool Loaded() const { return loaded_; }
    engine::World& World() { return *world_; }
    PlayerController& Player() { return *world_->FindObjectOfType<PlayerController>(); }
    Vantrel::Model::Player& Profile() { return *Vantrel::Manager::PlayerDataManager::Instance()->Player(); }

    void Frame(float dt = FRAME_SECONDS) { world_->Frame(dt); }
    void Touch(engine::TouchPhase phase, glm::vec2 position) {
        world_->GetSystem<engine::InputState>().Script(phase, position);
        Frame();
    }
    // A tap on the home screen: the run starts when it ends.
    void StartRun() {
        Touch(engine::TouchPhase::Began, {540, 1100});
        Touch(engine::TouchPhase::Ended, {540, 1100});
    }
    // The course goes, so the run falls on without end.
    void ClearCourse() {
        engine::Destroy(Player().currentStage);
        Frame();
    }
    // A trigger slab every 10 units down the fall, as BM_RawBulletCrowd's crowd falls through
    // (nothing in the game answers to their tag).
    void AddSlabs() {
        for (int k = 1; k <= SLABS; ++k) {
            engine::SceneObject& slab = world_->CreateObject("Slab");
            slab.GetTransform().SetPosition({0, -SLAB_SPACING * static_cast<float>(k), 0});
            auto& box = slab.AddComponent<engine::BoxCollider>();
            box.size = {20, 1, 20};
            box.isTrigger = true;
        }
        Frame();
    }
    // `count` more humans in a column above the ball, as gates add them, and the count to match.
    void AddHumans(int count) {
        PlayerController& player = Player();
        const glm::vec3 ball = player.ball->GetTransform().GetPosition();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* human = engine::Instantiate(Vantrel::Controller::Crowd::FALL_HUMAN_TEMPLATE);
            human->GetTransform().SetParent(&player.DiskContainer->GetTransform(), true);
            human->GetTransform().SetPosition(ball + glm::vec3(0, HUMAN_SPACING * static_cast<float>(i), 0));
        }
        Profile().SetCurrentOwnDiskCount(Profile().CurrentOwnDiskCount() + count);
    }

    // A started run with the course gone, trigger slabs below and a crowd of `humans` in all.
    void FallWithCrowd(int humans) {
        StartRun();
        ClearCourse();
        AddSlabs();
        AddHumans(humans - Profile().CurrentOwnDiskCount());
    }

private:
    bench::BenchTempDir dir_;
    std::unique_ptr<engine::World> world_;
    bool loaded_ = false;
};

// One frame of a run with N humans falling. A frame of 0.02 s holds exactly one fixed step,
// as BM_RawBulletCrowd's iteration does.
void BM_RunFrame(benchmark::State& state) {
    BenchGame game(1);
    if (!game.Loaded()) return state.SkipWithError("the game scene did not load");
    game.FallWithCrowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) game.Frame(engine::World::kFixedDelta);
    for (auto _ : state) game.Frame(engine::World::kFixedDelta);
    state.counters["humans"] = static_cast<double>(game.World().FindObjectsWithTag("FallHuman").size());
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// What a run frame asks of Bullet, done by Bullet alone in the layout BM_RunFrame builds: the
// ball (a solid sphere) and N trigger spheres in a column above it, 0.85 apart and shifted
// sideways by up to 4, as the gates add them, spinning from their random start torque, falling
// through trigger slabs every 10 units. Every step each human gets the game's push, angular drag
// and spin limit, Bullet steps once, every pose is written back and the touching pairs are read.
// Humans and ball touch only slabs, through Bullet's groups. The humans move as the game moves
// them: plain collision objects that the program moves itself (Bullet's own integration step
// applied by hand) while Bullet finds their contacts; or, in BM_RawBulletRunRigid, rigid bodies
// that Bullet's dynamics steps.
class RawRun {
public:
    enum class Crowd { MovedByHand, RigidBodies };

    RawRun(int humans, Crowd crowd) {
        using Vantrel::Controller::FallHumanController;
        dynamics_.setGravity(btVector3(0, 0, 0));
        for (int k = 1; k <= SLABS; ++k) {
            auto slab = std::make_unique<btCollisionObject>();
            slab->setCollisionShape(&slabShape_);
            slab->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -SLAB_SPACING * k, 0)));
            slab->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            dynamics_.addCollisionObject(slab.get(), SLAB_GROUP, CROWD_GROUP);
            slabs_.push_back(std::move(slab));
        }
        AddBody(ballShape_, btVector3(0, 0, 0), 0);
        btVector3 inertia;
        humanShape_.calculateLocalInertia(1, inertia);
        const btScalar inverseInertia = 1 / inertia.x();  // a sphere's, the same about every axis
        std::mt19937 random(1);
        std::uniform_real_distribution<float> shift(-FallHumanController::ADDED_SHIFT_RANGE,
                                                    FallHumanController::ADDED_SHIFT_RANGE);
        std::uniform_int_distribution<int> torque(-FallHumanController::MAXIMUM_ROTATION_POWER,
                                                  FallHumanController::MAXIMUM_ROTATION_POWER - 1);
        for (int i = 0; i < humans; ++i) {
            const btVector3 start(shift(random), HUMAN_SPACING * static_cast<float>(i), 0);
            btCollisionObject& human = crowd == Crowd::RigidBodies
                                           ? AddBody(humanShape_, start, btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                           : AddMoved(start);
            const btVector3 spin(static_cast<float>(torque(random)), static_cast<float>(torque(random)),
                                 static_cast<float>(torque(random)));
            humans_.push_back({&human, btVector3(0, 0, 0), spin * (inverseInertia * engine::World::kFixedDelta)});
        }
        poses_.resize(humans_.size());
        next_.resize(humans_.size());
    }
    ~RawRun() {
        for (auto& object : objects_) dynamics_.removeCollisionObject(object.get());
        for (auto& slab : slabs_) dynamics_.removeCollisionObject(slab.get());
    }

    void Step() {
        using Vantrel::Controller::FallHumanController;
        constexpr float dt = engine::World::kFixedDelta;
        for (std::size_t i = 0; i < humans_.size(); ++i) {
            Human& h = humans_[i];
            if (h.linear.y() > FallHumanController::MAXSPEED_BEFORE_GOAL)
                h.linear.setY(h.linear.y() + FallHumanController::FALL_ACCERALATION * dt);
            btVector3 w = h.angular / (1 + ANGULAR_DRAG * dt);
            if (w.length2() > MAX_SPIN * MAX_SPIN) w *= MAX_SPIN / w.length();
            h.angular = w;
            if (auto* body = btRigidBody::upcast(h.object)) {
                body->setLinearVelocity(h.linear);
                body->setAngularVelocity(h.angular);
            } else {
                btTransformUtil::integrateTransform(h.object->getWorldTransform(), h.linear, h.angular, dt, next_[i]);
            }
        }
        dynamics_.stepSimulation(dt, 0, dt);
        for (std::size_t i = 0; i < humans_.size(); ++i) {
            Human& h = humans_[i];
            if (auto* body = btRigidBody::upcast(h.object))
                h.angular = body->getAngularVelocity();
            else
                h.object->setWorldTransform(next_[i]);
            const btTransform& pose = h.object->getWorldTransform();
            poses_[i] = {pose.getOrigin(), pose.getRotation()};
        }
        touching_.clear();
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            if (manifold->getNumContacts() > 0) touching_.emplace_back(manifold->getBody0(), manifold->getBody1());
        }
    }
    std::size_t Touching() const { return touching_.size(); }

private:
    static constexpr int SLAB_GROUP = 1, CROWD_GROUP = 2;
    static constexpr float ANGULAR_DRAG = 2;  // the human template's
    static constexpr float MAX_SPIN = Vantrel::Controller::FallHumanController::MAXIMUM_ROTATION_POWER;

    struct Human {
        btCollisionObject* object;
        btVector3 linear;
        btVector3 angular;
    };

    btRigidBody& AddBody(btCollisionShape& shape, const btVector3& position, int flags) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(0);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        dynamics_.addRigidBody(body.get(), CROWD_GROUP, SLAB_GROUP);
        objects_.push_back(std::move(body));
        return static_cast<btRigidBody&>(*objects_.back());
    }
    btCollisionObject& AddMoved(const btVector3& position) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&humanShape_);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        dynamics_.addCollisionObject(object.get(), CROWD_GROUP, SLAB_GROUP);
        objects_.push_back(std::move(object));
        return *objects_.back();
    }
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape slabShape_{btVector3(10, 0.5f, 10)};
    btSphereShape ballShape_{0.5f};
    btSphereShape humanShape_{0.4f};
    std::vector<std::unique_ptr<btCollisionObject>> slabs_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;  // the ball first
    std::vector<Human> humans_;
    std::vector<btTransform> next_;
    std::vector<Pose> poses_;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching_;
};

void RunRaw(benchmark::State& state, RawRun::Crowd crowd) {
    RawRun run(static_cast<int>(state.range(0)), crowd);
    for (int i = 0; i < 60; ++i) run.Step();
    for (auto _ : state) run.Step();
    state.counters["touching"] = static_cast<double>(run.Touching());
}
void BM_RawBulletRun(benchmark::State& state) { RunRaw(state, RawRun::Crowd::MovedByHand); }
BENCHMARK(BM_RawBulletRun)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
void BM_RawBulletRunRigid(benchmark::State& state) { RunRaw(state, RawRun::Crowd::RigidBodies); }
BENCHMARK(BM_RawBulletRunRigid)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A crowd of 500 through a x10 gate: the frame of the contact, with its 4,500 added humans and
// every change of the count saved, and the 60 frames after it, while the new humans rise into
// their column. The counters take medians over the iterations; the raw commits are measured in
// turn with the game, so that a busy machine shifts both alike.
void BM_GateBurst(benchmark::State& state) {
    constexpr int CROWD = 500, FACTOR = 10, ADDED = CROWD * (FACTOR - 1), FRAMES_AFTER = 60;
    bench::BenchTempDir rawDir;
    bench::RawSqliteCommit raw(rawDir.Path() / "raw.sqlite3");
    if (!raw.Ok()) return state.SkipWithError(raw.Error());

    std::vector<double> contacts, bursts, commits;
    for (auto _ : state) {
        commits.push_back(raw.SecondsPerCommit(ADDED));
        BenchGame game(1);
        if (!game.Loaded()) return state.SkipWithError("the game scene did not load");
        game.StartRun();
        game.ClearCourse();
        game.AddHumans(CROWD - game.Profile().CurrentOwnDiskCount());
        for (int i = 0; i < 30; ++i) game.Frame();
        engine::SceneObject* gate = engine::Instantiate("Prefabs/Course/CalculateGate");
        gate->GetComponent<Vantrel::Controller::CalculateGateController>()->MultiplicationGateNumber = FACTOR;
        const glm::vec3 ball = game.Player().ball->GetTransform().GetPosition();
        gate->GetTransform().SetPosition({ball.x, ball.y - 2.0f, 0.0f});
        double contact = 0;
        for (int i = 0; i < 60 && game.Profile().CurrentOwnDiskCount() < CROWD * FACTOR; ++i) {
            const auto start = Clock::now();
            game.Frame();
            contact = Seconds(Clock::now() - start);
        }
        if (game.Profile().CurrentOwnDiskCount() != CROWD * FACTOR) return state.SkipWithError("the gate was not passed");
        const auto after = Clock::now();
        for (int i = 0; i < FRAMES_AFTER; ++i) game.Frame();
        const double burst = contact + Seconds(Clock::now() - after);
        state.SetIterationTime(burst);
        contacts.push_back(contact);
        bursts.push_back(burst);
    }
    const double contact = Median(contacts), commit = Median(commits);
    state.counters["contact_budgets"] = contact / FRAME_BUDGET_SECONDS;
    state.counters["burst_x_realtime"] = (FRAMES_AFTER + 1) * FRAME_BUDGET_SECONDS / Median(bursts);
    state.counters["per_add_vs_commit"] = contact / ADDED / commit;
    state.counters["commit_us"] = commit * 1e6;
}
BENCHMARK(BM_GateBurst)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// A stage that holds a crowd of N for 20 s of game time: the run starts, the course gives way
// to trigger slabs every 10 units, and N humans fall in the column the gates build, frame after
// frame at 60 per second. Counter x_realtime: game time against wall time.
void BM_LevelSimCrowd(benchmark::State& state) {
    constexpr double GAME_SECONDS = 20;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        BenchGame game(1);
        if (!game.Loaded()) return state.SkipWithError("the game scene did not load");
        game.FallWithCrowd(static_cast<int>(state.range(0)));
        const double startTime = game.World().GameTime();
        const auto start = Clock::now();
        while (game.World().GameTime() - startTime < GAME_SECONDS) game.Frame();
        const double wall = Seconds(Clock::now() - start);
        state.SetIterationTime(wall);
        gameSeconds += game.World().GameTime() - startTime;
        wallSeconds += wall;
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_LevelSimCrowd)->Arg(1000)->Arg(5000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Stage 1 from the first touch to the result dialog: a tap starts the run, then a finger drags
// the player object over the left lane and stays there.
void BM_LevelSim(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        BenchGame game(1);
        if (!game.Loaded()) return state.SkipWithError("the game scene did not load");
        auto* dialogs = Vantrel::Manager::DialogManager::Instance();
        const double startTime = game.World().GameTime();
        const auto start = Clock::now();
        game.StartRun();
        game.Touch(engine::TouchPhase::Began, {540, 960});
        game.Touch(engine::TouchPhase::Moved, {460, 960});
        for (int i = 0; i < 60 * 60 && !dialogs->isCurrentDialogId(Vantrel::Manager::DialogId::ResultDialog); ++i)
            game.Frame();
        const double wall = Seconds(Clock::now() - start);
        if (!dialogs->isCurrentDialogId(Vantrel::Manager::DialogId::ResultDialog))
            return state.SkipWithError("stage 1 did not come to its result");
        state.SetIterationTime(wall);
        gameSeconds += game.World().GameTime() - startTime;
        wallSeconds += wall;
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelSim)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
