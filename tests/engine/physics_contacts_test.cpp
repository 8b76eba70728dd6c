/*
 * Runs small physics scenes step by step and checks which contact events each side hears, and in
 * what order. A test builds objects with the fixture's helpers, attaches ContactLog components,
 * advances the world with Step and then compares the logged strings. Expected lists are often
 * exact, so one event too many, too few or out of order fails the test. Start heights, speeds and
 * step counts are chosen together: changing one moves the step in which a contact begins or ends.
 * Some tests build worlds of their own, so that their cases or runs share no objects.
 */
#include <algorithm>

#include "tests/engine/physics_fixture.h"

namespace engine::physics_test {
namespace {

using Events = std::vector<std::string>;

// A ball (sphere of radius 0.5, no gravity) falling at 5 units per second from y = 3 onto
// a slab at y = 0: it overlaps the slab while its centre is within 1 of it, about 20 steps.
class FallThroughSlab : public PhysicsTest {
protected:
    // Nothing slows or speeds the ball up, so its height after n steps is 3 - 5 * n * kStep. At
    // 0.1 per step it reaches y = 1, where contact starts, after about 20 steps, and y = -1, where
    // contact ends, after about 40. Both objects carry a log, so that a test can compare the two
    // sides of the same pair.
    FallThroughSlab() {
        SceneObject& slabObject = Slab("Slab", 0);
        slab = &slabObject.AddComponent<ContactLog>();
        SceneObject& ballObject = MakeObject("Ball", {0, 3, 0});
        body = &FloatingBody(ballObject);
        Sphere(ballObject);
        ball = &ballObject.AddComponent<ContactLog>();
        body->SetVelocity({0, -5, 0});
    }
    // The events of each step, one string per step ("" for none).
    std::vector<std::string> StepsOf(const ContactLog& log, int steps) {
        std::vector<std::string> perStep;
        for (int i = 0; i < steps; ++i) {
            // The log only grows, so the entries from this index on are the ones the coming step
            // adds.
            const std::size_t before = log.events.size();
            Step();
            std::string joined;
            for (std::size_t e = before; e < log.events.size(); ++e)
                joined += (joined.empty() ? "" : "; ") + log.events[e];
            // Quiet steps are stored too, which keeps the index in the result equal to the step
            // number. Two events in one step give "a; b", which equals no single event and so
            // fails the exact comparisons in ExpectBeginContinuesEnd.
            perStep.push_back(joined);
        }
        return perStep;
    }

    // These point to components that belong to the scene's objects. A test that destroys the body
    // or the whole ball must not use the matching pointer afterwards.
    ContactLog* slab = nullptr;
    ContactLog* ball = nullptr;
    PhysicsBody* body = nullptr;
};

// One begin, then one continue in every step while it overlaps, then one end.
void ExpectBeginContinuesEnd(const std::vector<std::string>& perStep, const std::string& other) {
    const auto begin = std::find(perStep.begin(), perStep.end(), "TriggerBegin " + other);
    // A failed ASSERT leaves only this helper, not the calling test. It is needed here because the
    // next lines step past `begin` and would run beyond the end if nothing was found.
    ASSERT_NE(begin, perStep.end());
    EXPECT_TRUE(std::all_of(perStep.begin(), begin, [](const std::string& s) { return s.empty(); }));
    auto it = begin + 1;
    while (it != perStep.end() && *it == "TriggerContinue " + other) ++it;
    // Reaching the end here means the run was too short to see the ball leave, or the end was
    // never reported. Either way there is no element to read in the next line.
    ASSERT_NE(it, perStep.end());
    EXPECT_EQ(*it, "TriggerEnd " + other);
    EXPECT_TRUE(std::all_of(it + 1, perStep.end(), [](const std::string& s) { return s.empty(); }));
    // The step of the begin counts and the step of the end does not: a begin at index 19 and an
    // end at index 39 give 20.
    const auto overlappingSteps = it - begin;
    // The ball covers 2 units of overlap at 0.1 per step, which is 20 steps. One step of slack
    // either way allows for rounding when the distance is almost exactly 1.
    EXPECT_GE(overlappingSteps, 19);
    EXPECT_LE(overlappingSteps, 21);
}

TEST_F(FallThroughSlab, BodyAndSlabEachGetOneBeginAContinuePerOverlappingStepAndOneEnd) {
    const std::size_t ballBefore = ball->events.size();
    // Sixty steps carry the ball from y = 3 to y = -3, well past the slab, so the end and some
    // quiet steps after it are in the run.
    const auto slabSteps = StepsOf(*slab, 60);
    ExpectBeginContinuesEnd(slabSteps, "Ball");
    const Events ballEvents(ball->events.begin() + static_cast<long>(ballBefore), ball->events.end());
    ASSERT_EQ(ballEvents.size(), slab->events.size());
    for (std::size_t i = 0; i < ballEvents.size(); ++i) {
        // Takes the word before the space: "TriggerContinue Ball" gives "TriggerContinue", and the
        // ball must have "TriggerContinue Slab" at the same index.
        const std::string kind = slab->events[i].substr(0, slab->events[i].find(' '));
        EXPECT_EQ(ballEvents[i], kind + " Slab");
    }
}

TEST_F(FallThroughSlab, DeactivatingTheBodyInsideTheSlabReportsNoEnd) {
    Step(25);  // the ball is at y = 0.5, inside the slab
    ASSERT_EQ(slab->Count("TriggerBegin"), 1);
    // Switching the object off drops the pair without telling either side, in contrast to leaving
    // the slab or switching the layer pair off, which do report an end.
    body->GetSceneObject().SetActive(false);
    Step(30);
    EXPECT_EQ(slab->Count("TriggerEnd"), 0);
    EXPECT_EQ(ball->Count("TriggerEnd"), 0);
}

TEST_F(FallThroughSlab, ActiveAgainInsideTheSlabBeginsAgain) {
    Step(25);  // the ball is at y = 0.5, inside the slab
    body->GetSceneObject().SetActive(false);
    // One whole step passes while the ball is inactive, so this covers a real gap and not a switch
    // off and on between two steps.
    Step();
    body->GetSceneObject().SetActive(true);
    // The ball goes on from 0.5 to 0.4, still inside the slab. The overlap counts as new, so a
    // begin is due and not a continue.
    Step();
    EXPECT_EQ(slab->Count("TriggerBegin"), 2);
    EXPECT_EQ(slab->events.back(), "TriggerBegin Ball");
}

TEST_F(FallThroughSlab, DestroyedBodyReportsNoEndAndNothingMore) {
    Step(25);  // the ball is at y = 0.5, inside the slab
    // Counts the begin and the continues so far. An equal count later rules out further continues
    // as well as an end.
    const std::size_t seen = slab->events.size();
    // Only the body goes. The ball's collider stays inside the slab as a static one, and a static
    // collider gives no events with a static trigger.
    world.Destroy(*body);
    Step(30);
    EXPECT_EQ(slab->events.size(), seen);
}

TEST_F(FallThroughSlab, DestroyedObjectReportsNoEnd) {
    Step(25);  // the ball is at y = 0.5, inside the slab
    const std::size_t seen = slab->events.size();
    // The ball's own log goes with the object, so only the slab's side can be checked after this.
    world.Destroy(body->GetSceneObject());
    Step(30);
    EXPECT_EQ(slab->events.size(), seen);
}

TEST_F(FallThroughSlab, BothSidesHearTheBeginWhenTheBodysOwnHandlerDestroysItsBody) {
    // As a human does when it strikes a gate floor: whichever side is told first, the slab
    // still hears of the strike, and the pair then ends silently.
    struct DiesOnContact : Component {
        // Destroys the body while the events of the step are still being handed out. The
        // dereference relies on the body being there, which holds because the pair begins only
        // once.
        void OnTriggerBegin(Collider&) override { GetSceneObject().GetWorld().Destroy(*GetComponent<PhysicsBody>()); }
    };
    ball->GetSceneObject().AddComponent<DiesOnContact>();
    Step(60);
    EXPECT_EQ(slab->events, Events{"TriggerBegin Ball"});
    EXPECT_EQ(ball->events, Events{"TriggerBegin Slab"});
}

TEST_F(FallThroughSlab, HandlerThatDestroysTheOtherSideEndsThatPairSilently) {
    struct Killer : Component {
        // `other` is the ball's collider, so its whole object goes, log included. That is why only
        // the slab's events are read below.
        void OnTriggerBegin(Collider& other) override { GetSceneObject().GetWorld().Destroy(other.GetSceneObject()); }
    };
    slab->GetSceneObject().AddComponent<Killer>();
    Step(60);
    EXPECT_EQ(slab->events, Events{"TriggerBegin Ball"});  // no continue, no end
}

// Static here means a collider with no body above it. The slab, the wall and the second trigger
// all overlap at the origin, so silence comes from the rule and not from distance.
TEST_F(PhysicsTest, StaticTriggerAgainstStaticColliderReportsNothing) {
    SceneObject& slab = Slab("Slab", 0);
    auto& slabLog = slab.AddComponent<ContactLog>();
    SceneObject& wall = MakeObject("Wall");
    Box(wall, {1, 3, 1});
    auto& wallLog = wall.AddComponent<ContactLog>();
    SceneObject& other = MakeObject("OtherTrigger");
    Sphere(other, 1, true);
    Step(5);
    // The wall still overlaps both triggers after the move, so a moved static collider is not
    // treated as a body.
    wall.GetTransform().SetPosition({0.5f, 0, 0});  // a static collider moved by code
    Step(5);
    EXPECT_TRUE(slabLog.events.empty());
    EXPECT_TRUE(wallLog.events.empty());
}

TEST_F(PhysicsTest, EventReachesTheCollidersObjectAndItsBodysObject) {
    SceneObject& slab = Slab("Slab", 0);
    auto& slabLog = slab.AddComponent<ContactLog>();
    // The player has the body but no collider of its own. Its colliders sit on the two children,
    // so whatever its log hears has come up from them.
    SceneObject& player = MakeObject("Player", {0, 5, 0});
    PhysicsBody& body = FloatingBody(player);
    auto& playerLog = player.AddComponent<ContactLog>();
    SceneObject& left = MakeObject("Left", {-3, 0, 0}, &player.GetTransform());
    Sphere(left);
    auto& leftLog = left.AddComponent<ContactLog>();
    // The slab is 10 wide and ends at x = 5, so a sphere at x = 30 never meets it, although it
    // belongs to the same body.
    SceneObject& far = MakeObject("Far", {30, 0, 0}, &player.GetTransform());
    Sphere(far);
    auto& farLog = far.AddComponent<ContactLog>();
    body.SetVelocity({0, -10, 0});
    // Fifty steps of 0.2 are 10 units, enough for the left sphere to pass through the slab and out
    // below.
    Step(50);

    EXPECT_EQ(leftLog.Count("TriggerBegin"), 1);
    EXPECT_EQ(playerLog.Count("TriggerBegin"), 1);
    EXPECT_EQ(playerLog.events.front(), "TriggerBegin Slab");
    EXPECT_TRUE(farLog.events.empty());  // outside the slab: nothing for its own object
    // The slab is told which collider of the body touched it.
    EXPECT_EQ(slabLog.events.front(), "TriggerBegin Left");
    EXPECT_EQ(slabLog.events.back(), "TriggerEnd Left");
}

// The collider's object and the body's object are the same one here. Telling both without
// comparing them would log each event twice.
TEST_F(PhysicsTest, BodyColliderOnItsOwnObjectReportsOnce) {
    Slab("Slab", 0);
    SceneObject& ball = MakeObject("Ball", {0, 2, 0});
    FloatingBody(ball).SetVelocity({0, -10, 0});
    Sphere(ball);
    auto& log = ball.AddComponent<ContactLog>();
    Step(40);
    EXPECT_EQ(log.Count("TriggerBegin"), 1);
    EXPECT_EQ(log.Count("TriggerEnd"), 1);
}

TEST_F(PhysicsTest, SolidBlockReportsACollisionBegin) {
    SceneObject& block = MakeObject("GoalBlock", {0, -1, 0});
    Box(block, {4, 1, 4});
    auto& blockLog = block.AddComponent<ContactLog>();
    SceneObject& ball = MakeObject("Ball", {0, 1, 0});
    ball.AddComponent<PhysicsBody>();
    Sphere(ball);
    auto& ballLog = ball.AddComponent<ContactLog>();
    // The ball falls 1 unit in about 23 steps and then rests. The exact lists below also show that
    // resting gives no end and no second begin.
    Step(100);

    EXPECT_EQ(ballLog.events, Events{"CollisionBegin GoalBlock"});
    EXPECT_EQ(blockLog.events, Events{"CollisionBegin Ball"});
    // Each side is handed the other side's object and collider, not its own.
    EXPECT_EQ(ballLog.lastCollision.sceneObject, &block);
    EXPECT_EQ(ballLog.lastCollision.collider, block.GetComponent<BoxCollider>());
    EXPECT_NEAR(ballLog.lastCollision.point.y, -0.5f, 0.05f);  // on the block's top
    // The normal points towards the receiver, so the two sides get opposite signs for the same
    // contact.
    EXPECT_NEAR(ballLog.lastCollision.normal.y, 1, 1e-3f);     // from the block up to the ball
    EXPECT_NEAR(blockLog.lastCollision.normal.y, -1, 1e-3f);

    // Lifting the ball far off the block by code must end the contact in the very next step.
    ball.GetTransform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(ballLog.events.back(), "CollisionEnd GoalBlock");
    EXPECT_EQ(blockLog.events.back(), "CollisionEnd Ball");
}

TEST_F(PhysicsTest, TriggerOfABodyWithSolidCollidersRidesAlongAndPushesNothing) {
    SceneObject& block = MakeObject("Block", {0, -1, 0});
    Box(block, {4, 1, 4});
    SceneObject& ball = MakeObject("Ball", {0, 2, 0});
    ball.AddComponent<PhysicsBody>();
    Sphere(ball);
    SceneObject& sensor = MakeObject("Sensor", {0, 0, 0}, &ball.GetTransform());
    Sphere(sensor, 1.5f, true);
    // The log is on the ball, which hears the sensor's events through the body and the solid
    // sphere's events directly.
    auto& log = ball.AddComponent<ContactLog>();
    Step(150);
    EXPECT_EQ(log.Count("TriggerBegin"), 1);  // the sensor reaches the block first
    EXPECT_EQ(log.Count("CollisionBegin"), 1);
    EXPECT_EQ(log.events.front(), "TriggerBegin Block");
    // If the sensor pushed as well, the ball could not settle with its centre at 0, half a unit
    // above the block's top at -0.5.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0, 0.05f);  // the solid sphere rests on the block
}

TEST_F(PhysicsTest, TriggerEventsOfAStepComeBeforeItsCollisionEvents) {
    SceneObject& block = MakeObject("Block", {0, 0, 1});  // joins before the zone
    Box(block, {4, 4, 1});
    SceneObject& zone = MakeObject("Zone");
    Box(zone, {4, 4, 4}, true);
    SceneObject& mover = MakeObject("Mover", {0, 20, 0});
    // A kinematic body stays exactly where code puts it, so the block cannot push it out of the
    // overlap.
    mover.AddComponent<PhysicsBody>().isKinematic = true;
    Sphere(mover);
    auto& log = mover.AddComponent<ContactLog>();
    Step();
    // One jump enters both at once: the sphere spans z from 0 to 1, the block starts at z = 0.5
    // and the zone reaches z = 2. The block was made first, so creation order alone would put the
    // collision first.
    mover.GetTransform().SetPosition({0, 0, 0.5f});
    Step();
    EXPECT_EQ(log.events, Events({"TriggerBegin Zone", "CollisionBegin Block"}));
}

TEST_F(PhysicsTest, KinematicBodyReportsContactsWithStaticTriggers) {
    SceneObject& slab = Slab("Gate", 0);
    auto& gateLog = slab.AddComponent<ContactLog>();
    SceneObject& mover = MakeObject("Mover", {0, 3, 0});
    mover.AddComponent<PhysicsBody>().isKinematic = true;
    Sphere(mover);
    // This step takes the mover in while it is still clear of the gate, so the begin can only come
    // from the move that follows.
    Step();
    mover.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(gateLog.events, Events{"TriggerBegin Mover"});
}

TEST_F(PhysicsTest, StaticTriggerMovedOntoABodyBegins) {
    SceneObject& ball = MakeObject("Ball");
    FloatingBody(ball);
    Sphere(ball);
    auto& log = ball.AddComponent<ContactLog>();
    SceneObject& coin = MakeObject("Coin", {10, 0, 0});
    Sphere(coin, 0.5f, true);
    Step(2);
    // The centres are now 0.5 apart and the radii add up to 1. The ball has no velocity, so only
    // the trigger's move can bring the pair together.
    coin.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(log.events, Events{"TriggerBegin Coin"});
}

TEST_F(PhysicsTest, ColliderChangesTakeEffectInTheNextStep) {
    // `what` labels a failure. The lambdas become plain function pointers and so cannot capture:
    // each change has to reach everything through the coin.
    struct Change {
        const char* what;
        void (*apply)(SceneObject& coin);
    };
    // The coin starts at x = 2, clear of the ball at the origin. A radius of 2 reaches back to x =
    // 0, a center of -2 puts the sphere on the ball, and the other changes make it four times as
    // large. The last two never touch the coin's collider or its own scale, so the change must be
    // noticed through the parent.
    const Change changes[] = {
        {"radius", [](SceneObject& coin) { coin.GetComponent<SphereCollider>()->radius = 2; }},
        {"scale", [](SceneObject& coin) { coin.GetTransform().SetLocalScale(glm::vec3(4.0f)); }},
        {"center",
         [](SceneObject& coin) {
             coin.GetComponent<SphereCollider>()->center = {-2, 0, 0};
         }},
        {"the holder's scale",
         [](SceneObject& coin) { coin.GetTransform().GetParent()->SetLocalScale(glm::vec3(4.0f)); }},
        {"a new, larger holder",
         [](SceneObject& coin) {
             SceneObject& larger = coin.GetWorld().CreateObject("Larger");
             larger.GetTransform().SetPosition({2, 0, 0});
             larger.GetTransform().SetLocalScale(glm::vec3(4.0f));
             coin.GetTransform().SetParent(&larger.GetTransform(), false);
         }},
    };
    for (const Change& change : changes) {
        // A new world per change keeps the leftovers of one case out of the next.
        World fresh;
        SceneObject& ball = fresh.CreateObject("Ball");
        ball.AddComponent<PhysicsBody>().useGravity = false;
        ball.AddComponent<SphereCollider>();
        auto& log = ball.AddComponent<ContactLog>();
        SceneObject& holder = fresh.CreateObject("Holder");
        holder.GetTransform().SetPosition({2, 0, 0});
        SceneObject& coin = fresh.CreateObject("Coin", &holder.GetTransform());
        coin.AddComponent<SphereCollider>().isTrigger = true;
        fresh.Frame(kStep);
        // Without this check, an overlap that was there from the start would pass as the effect of
        // the change.
        ASSERT_TRUE(log.events.empty()) << change.what;
        change.apply(coin);
        fresh.Frame(kStep);
        EXPECT_EQ(log.events, Events{"TriggerBegin Coin"}) << change.what;
    }
}

TEST_F(PhysicsTest, ColliderAddedToABodyMovesWithIt) {
    Slab("Slab", -3);
    SceneObject& ball = MakeObject("Ball");
    FloatingBody(ball).SetVelocity({0, -10, 0});
    // The body has moved to y = -0.4 by now, so the collider joins one that is already under way.
    // Contact with the slab at -3 starts at y = -2, which the next 30 steps pass.
    Step(2);
    Sphere(ball);  // the body had no collider so far
    auto& log = ball.AddComponent<ContactLog>();
    Step(30);
    EXPECT_EQ(log.Count("TriggerBegin"), 1);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideReportNothing) {
    constexpr int kCrowd = 3;
    Physics().SetLayerCollision(kCrowd, kCrowd, false);
    EXPECT_FALSE(Physics().GetLayerCollision(kCrowd, kCrowd));
    // Switching off one pair must leave the others on: layer 3 still meets layer 0.
    EXPECT_TRUE(Physics().GetLayerCollision(kCrowd, 0));
    // All three spheres overlap one another and stay put, so a missing event can only come from
    // the layer setting.
    auto human = [&](const std::string& name, float x, int layer) -> ContactLog& {
        SceneObject& object = MakeObject(name, {x, 0, 0});
        object.SetLayer(layer);
        FloatingBody(object);
        Sphere(object, 0.5f, true);
        return object.AddComponent<ContactLog>();
    };
    ContactLog& first = human("First", 0, kCrowd);
    ContactLog& second = human("Second", 0.5f, kCrowd);
    ContactLog& outsider = human("Outsider", 0.25f, 0);
    Step(3);
    // One event per step, all from the outsider. The second crowd member is just as near but is
    // never named.
    EXPECT_EQ(first.events, Events({"TriggerBegin Outsider", "TriggerContinue Outsider", "TriggerContinue Outsider"}));
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(outsider.Count("TriggerBegin"), 2);

    // Switching the pair back on finds the overlap in the next step.
    Physics().SetLayerCollision(kCrowd, kCrowd, true);
    Step();
    // The outsider's begin from before plus the new one from Second. A third would mean that
    // switching the layer pair had restarted the existing contact.
    EXPECT_EQ(first.Count("TriggerBegin"), 2);
    EXPECT_EQ(first.Count("TriggerBegin Second"), 1);
}

TEST_F(PhysicsTest, SwitchingALayerPairOffEndsItsContacts) {
    SceneObject& a = MakeObject("A");
    a.SetLayer(1);
    FloatingBody(a);
    Sphere(a, 0.5f, true);
    auto& log = a.AddComponent<ContactLog>();
    SceneObject& b = MakeObject("B", {0.5f, 0, 0});
    b.SetLayer(2);
    Sphere(b);
    Step();
    Physics().SetLayerCollision(1, 2, false);
    Step();
    // B is still in the same place, so the end comes from the setting alone, and this way of
    // ending a pair is reported.
    EXPECT_EQ(log.events, Events({"TriggerBegin B", "TriggerEnd B"}));
}

// Bodies packed into one spot on a layer that ignores itself, all added in one step, still
// meet what their layer touches: each gets one begin and one end from the slab it falls through.
TEST_F(PhysicsTest, PackedCrowdAddedAtOnceMeetsTheSlabItFallsThrough) {
    constexpr int kCrowd = 3, kHumans = 200;
    Physics().SetLayerCollision(kCrowd, kCrowd, false);
    Slab("Slab", -2);
    std::vector<ContactLog*> logs;
    for (int i = 0; i < kHumans; ++i) {
        SceneObject& human = MakeObject("Human");
        human.SetLayer(kCrowd);
        FloatingBody(human).SetVelocity({0, -10, 0});
        Sphere(human, 0.25f, true);
        logs.push_back(&human.AddComponent<ContactLog>());
    }
    // Forty steps of 0.2 carry the crowd to y = -8, clear of the slab, which it touches from y =
    // -1.25 down to -2.75.
    Step(40);
    for (const ContactLog* log : logs) {
        // Counts begins with anyone, so a single contact between two of the 200 overlapping bodies
        // would already make it 2.
        EXPECT_EQ(log->Count("TriggerBegin"), 1);
        EXPECT_EQ(log->Count("TriggerEnd Slab"), 1);
    }
}

// A resting crowd on a layer that ignores itself is still found by whatever comes to it: a body
// moved onto it, a static trigger moved onto it, a static trigger made over it.
TEST_F(PhysicsTest, RestingCrowdIsFoundByWhatComesToIt) {
    constexpr int kCrowd = 3, kHumans = 5;
    const struct {
        const char* what;
        bool kinematicBody;
    } visitors[] = {{"a kinematic body", true}, {"a static trigger", false}};
    for (const auto& v : visitors) {
        World fresh;
        fresh.GetSystem<PhysicsWorld>().SetLayerCollision(kCrowd, kCrowd, false);
        std::vector<ContactLog*> logs;
        for (int i = 0; i < kHumans; ++i) {
            SceneObject& human = fresh.CreateObject("Human");
            human.SetLayer(kCrowd);
            // Places the five at x = -4, -2, 0, 2 and 4, all within the visitor's box, which
            // reaches from -10 to 10.
            human.GetTransform().SetPosition({2.0f * i - 4, 0, 0});
            human.AddComponent<PhysicsBody>().useGravity = false;
            human.AddComponent<SphereCollider>().isTrigger = true;
            logs.push_back(&human.AddComponent<ContactLog>());
        }
        SceneObject& visitor = fresh.CreateObject("Visitor");
        visitor.GetTransform().SetPosition({0, 10, 0});
        // Without a body the same box is a static trigger, which is the second case.
        if (v.kinematicBody) visitor.AddComponent<PhysicsBody>().isKinematic = true;
        Box(visitor, {20, 1, 1}, true);
        // The crowd stands still for three steps before anything comes near, so the visitor has to
        // find bodies that have not moved.
        for (int i = 0; i < 3; ++i) fresh.Frame(kStep);
        visitor.GetTransform().SetPosition({0, 0, 0});
        fresh.Frame(kStep);
        for (const ContactLog* log : logs) EXPECT_EQ(log->events, Events{"TriggerBegin Visitor"}) << v.what;

        SceneObject& gate = fresh.CreateObject("Gate");
        Box(gate, {20, 1, 1}, true);
        fresh.Frame(kStep);
        // Counts by name, because the visitor is still there and adds events of its own to the
        // same logs.
        for (const ContactLog* log : logs) EXPECT_EQ(log->Count("TriggerBegin Gate"), 1) << v.what;
    }
}

// The same scene twice gives the same events in the same order.
TEST(PhysicsRepeatability, SameSceneGivesTheSameEventsInTheSameOrder) {
    auto run = [] {
        World world;
        std::vector<std::string> all;
        struct Journal : Component {
            // Every journal writes to one shared list, so the order between objects is recorded
            // too. It must be set before the first frame, since Write uses it unchecked.
            std::vector<std::string>* out = nullptr;
            void OnTriggerBegin(Collider& other) override { Write("begin", other); }
            void OnTriggerEnd(Collider& other) override { Write("end", other); }
            void Write(const char* what, Collider& other) {
                out->push_back(GetSceneObject().GetName() + " " + what + " " + other.GetSceneObject().GetName());
            }
        };
        for (int s = 0; s < 3; ++s) {
            SceneObject& slab = world.CreateObject("Slab" + std::to_string(s));
            slab.GetTransform().SetPosition({0, -3.0f * s, 0});
            slab.AddComponent<BoxCollider>().size = {20, 1, 20};
            slab.GetComponent<BoxCollider>()->isTrigger = true;
            slab.AddComponent<Journal>().out = &all;
        }
        for (int h = 0; h < 12; ++h) {
            SceneObject& human = world.CreateObject("Human" + std::to_string(h));
            // Spreads the twelve over four columns in x and three rows in z, each a little higher
            // than the last, so they reach the slabs at different times. Human 5 starts at (-0.5,
            // 3.85, 0), because h / 4 is an integer division.
            human.GetTransform().SetPosition({(h % 4) - 1.5f, 2.0f + 0.37f * h, (h / 4) - 1.0f});
            human.AddComponent<PhysicsBody>();
            human.AddComponent<CapsuleCollider>().radius = 0.25f;
            human.AddComponent<Journal>().out = &all;
        }
        for (int i = 0; i < 120; ++i) world.Frame(World::kFixedDelta);
        return all;
    };
    const auto first = run();
    // Keeps the comparison below from passing on two empty lists. Twelve humans through three
    // slabs make 36 pairs, and a begin and an end on both sides give 144 lines.
    EXPECT_GT(first.size(), 100u);
    // The second run builds a new world, so any order that depended on memory addresses could
    // differ here.
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace engine::physics_test
