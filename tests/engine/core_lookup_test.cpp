/*
 * Checks how objects and components are found by name, tag, type and place in the hierarchy, and
 * in which order. Each test builds a small scene in the fixture's world, changes it by retagging,
 * reparenting, switching off or destroying, then compares the answers with what it built.
 * World-wide look-ups answer in creation order and leave out what is inactive or destroyed, while
 * look-ups from an object follow the hierarchy. The free functions take no world and answer for
 * the fixture's. Where a test needs destruction carried out, it runs a frame of length zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

class Marker : public Component {};
class OtherMarker : public Component {};
// Not a Component, so a look-up by it must cross from the component to an unrelated base. The
// virtual destructor makes the class polymorphic, which a dynamic_cast needs.
class Shiny {
public:
    virtual ~Shiny() = default;
};
// Matches look-ups by Marker, by Shiny and by its own class, so it shows whether a look-up accepts
// derived classes and interfaces.
class ShinyMarker : public Marker, public Shiny {};

class LookupTest : public ::testing::Test {
protected:
    SceneObject& Tagged(const char* name, const char* tag) {
        SceneObject& o = world.CreateObject(name);
        o.SetTag(tag);
        return o;
    }
    // Keeps order and repeats, so comparing the result with a list checks the order of a look-up
    // as well as its members.
    static std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> names;
        for (const SceneObject* o : objects) names.push_back(o->GetName());
        return names;
    }
    World world;
};

// Objects and components draw their ids from one growing sequence: the component made between two
// objects gets an id between theirs.
TEST_F(LookupTest, InstanceIdsGrowWithCreation) {
    SceneObject& first = world.CreateObject("first");
    Component& component = first.AddComponent<Marker>();
    SceneObject& second = world.CreateObject("second");
    EXPECT_LT(first.GetInstanceID(), component.GetInstanceID());
    EXPECT_LT(component.GetInstanceID(), second.GetInstanceID());
}

TEST_F(LookupTest, NewObjectsAreUntaggedActiveAndNamed) {
    SceneObject& o = world.CreateObject("crate");
    EXPECT_EQ(o.GetName(), "crate");
    EXPECT_EQ(o.GetTag(), "Untagged");
    EXPECT_TRUE(o.CompareTag("Untagged"));
    EXPECT_TRUE(o.IsActiveSelf());
    EXPECT_TRUE(o.IsActiveInHierarchy());
}

TEST_F(LookupTest, TagLookUpsReturnActiveObjectsInInstanceIdOrder) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& a = Tagged("a", "Gate");
    SceneObject& b = Tagged("b", "Gate");
    SceneObject& c = Tagged("c", "Gate");
    SceneObject& e = Tagged("e", "Gate");
    e.GetTransform().SetParent(&parent.GetTransform());
    (void)b;
    Tagged("d", "Coin");

    // Retagging and reparenting do not change the order: it follows creation.
    a.SetTag("Coin");
    a.SetTag("Gate");
    c.GetTransform().SetParent(&parent.GetTransform());
    // c and e are still switched on themselves but hang under the parent, so they drop out of the
    // look-up with it and come back when it is on again.
    parent.SetActive(false);
    EXPECT_EQ(Names(world.FindObjectsWithTag("Gate")), (std::vector<std::string>{"a", "b"}));

    parent.SetActive(true);
    EXPECT_EQ(Names(world.FindObjectsWithTag("Gate")), (std::vector<std::string>{"a", "b", "c", "e"}));
    EXPECT_EQ(FindWithTag("Gate"), &a);
    EXPECT_EQ(Names(FindObjectsWithTag("Coin")), std::vector<std::string>{"d"});
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    EXPECT_TRUE(FindObjectsWithTag("Player").empty());
}

// Retagging counts at once, with no frame in between, for the old tag as for the new.
TEST_F(LookupTest, RetaggedObjectLeavesItsOldTag) {
    SceneObject& a = Tagged("a", "Gate");
    a.SetTag("Player");
    EXPECT_EQ(FindWithTag("Gate"), nullptr);
    EXPECT_EQ(FindWithTag("Player"), &a);
}

// Of 12 objects, those with i % 4 == 1 stay: 1, 5 and 9. Losing nine at once must not disturb the
// order of the rest.
TEST_F(LookupTest, ACrowdThatLosesMostOfItsMembersKeepsTheRestInCreationOrder) {
    std::vector<SceneObject*> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(&Tagged(std::to_string(i).c_str(), "Human"));
    for (int i = 0; i < 12; ++i)
        if (i % 4 != 1) Destroy(crowd[i]);
    // Carries out the destruction without letting game time pass. From here on the crowd pointers
    // to destroyed objects must not be used; only 1, 5 and 9 are left.
    world.Frame(0.0f);
    EXPECT_EQ(Names(world.FindObjectsWithTag("Human")), (std::vector<std::string>{"1", "5", "9"}));

    // Newcomers go last; an older object given the tag again goes back to its place.
    Tagged("12", "Human");
    crowd[5]->SetTag("Leader");
    Tagged("13", "Human");
    // 13 joined while 5 was away. Going back in at the end would give 9, 12, 13, 5; creation order
    // puts 5 ahead of 9 again.
    crowd[5]->SetTag("Human");
    Destroy(crowd[1]);
    world.Frame(0.0f);
    EXPECT_EQ(Names(world.FindObjectsWithTag("Human")), (std::vector<std::string>{"5", "9", "12", "13"}));
    EXPECT_EQ(FindWithTag("Human"), crowd[5]);
    EXPECT_EQ(FindWithTag("Leader"), nullptr);
}

// All three objects share name and tag, and the live one is made last, so a look-up that merely
// took the first match would return the wrong one. No frame runs after Destroy: a doomed object is
// left out at once.
TEST_F(LookupTest, LookUpsSkipInactiveAndDestroyedObjects) {
    SceneObject& inactive = Tagged("target", "Goal");
    inactive.AddComponent<Marker>();
    inactive.SetActive(false);
    SceneObject& doomed = Tagged("target", "Goal");
    doomed.AddComponent<Marker>();
    Destroy(&doomed);
    SceneObject& live = Tagged("target", "Goal");
    Marker& liveMarker = live.AddComponent<Marker>();

    EXPECT_EQ(Find("target"), &live);
    EXPECT_EQ(FindWithTag("Goal"), &live);
    EXPECT_EQ(FindObjectOfType<Marker>(), &liveMarker);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), std::vector<Marker*>{&liveMarker});
    EXPECT_EQ(FindObjectOfType<OtherMarker>(), nullptr);

    live.SetActive(false);
    EXPECT_EQ(Find("target"), nullptr);
    EXPECT_EQ(FindWithTag("Goal"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
}

// The object made first gets its component second, so the order of objects and that of components
// disagree, and the latter decides.
TEST_F(LookupTest, FirstComponentOfATypeFollowsCreationOrder) {
    SceneObject& later = world.CreateObject("later");
    SceneObject& earlier = world.CreateObject("earlier");
    Marker& first = earlier.AddComponent<Marker>();
    later.AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), &first) << "the component made first, whatever its object";
    EXPECT_EQ(earlier.GetComponent<Marker>(), &first);
}

// Once a type has been looked up, components of it made and destroyed later are found or
// not as if the look-up were the first, in the order they were made; others never are.
TEST_F(LookupTest, ALookUpByTypeFollowsComponentsMadeAndDestroyedAfterIt) {
    SceneObject& o = world.CreateObject("o");
    Marker& kept = o.AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), std::vector<Marker*>{&kept});
    // Asks while no ShinyMarker exists, so an empty answer has been given before the first one is
    // made; it must not stick.
    EXPECT_EQ(world.FindObjectsOfType<ShinyMarker>(), std::vector<ShinyMarker*>{});
    auto& shiny = o.AddComponent<ShinyMarker>();
    o.AddComponent<OtherMarker>();
    Marker& doomed = world.CreateObject("doomed").AddComponent<Marker>();
    // Handed over ready-made, so the call returns a plain Component reference and the cast
    // restores the type. It must be found just like those made by AddComponent<T>.
    auto& handed = static_cast<ShinyMarker&>(o.AddComponent(std::make_unique<ShinyMarker>()));
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&kept, &shiny, &doomed, &handed}));
    EXPECT_EQ(world.FindObjectsOfType<ShinyMarker>(), (std::vector<ShinyMarker*>{&shiny, &handed}));
    // Two ways to lose a component: with its whole object, and by itself while its object o stays.
    // Both must vanish from the list for Marker, and shiny from the one for ShinyMarker too.
    Destroy(&doomed.GetSceneObject());
    Destroy(&shiny);
    world.Frame(0.0f);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&kept, &handed}));
    EXPECT_EQ(world.FindObjectsOfType<ShinyMarker>(), std::vector<ShinyMarker*>{&handed});
    Marker& newcomer = o.AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&kept, &handed, &newcomer}));
}

// A visit that makes more of the type, and looks up types not asked about before, leaves the
// walk going over the members it started with.
TEST_F(LookupTest, AWalkByTypeKeepsItsMembersWhileItsVisitsMakeComponents) {
    constexpr int kMembers = 40;  // enough for the list to grow its storage during the walk
    for (int i = 0; i < kMembers; ++i) world.CreateObject("member").AddComponent<Marker>();
    int visited = 0;
    world.ForEachObjectOfType<Marker>([&](Marker& marker) {
        ++visited;
        // Each visit adds a Marker to the very list being walked. Were newcomers visited as well,
        // each would add another and the walk would not end.
        marker.GetSceneObject().AddComponent<Marker>();
        // Asks for types not looked up before in this world, in the middle of the walk, which must
        // not upset it.
        EXPECT_EQ(world.FindObjectOfType<OtherMarker>(), nullptr);
        EXPECT_EQ(world.FindObjectOfType<ShinyMarker>(), nullptr);
    });
    EXPECT_EQ(visited, kMembers);
    // The 40 members made one each, so 80 are found afterwards although only 40 were visited.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u * kMembers);
}

TEST_F(LookupTest, ALookUpByBaseOrInterfaceFindsTheFirstMatchHoweverEachWasMade) {
    // AddComponent<T> knows the class it makes; a component handed over ready-made does not.
    SceneObject& o = world.CreateObject("o");
    // Two components that do not match come first, one made each way, so the look-ups below have
    // to pass over them.
    o.AddComponent<OtherMarker>();
    o.AddComponent(std::make_unique<OtherMarker>());
    auto& shiny = static_cast<ShinyMarker&>(o.AddComponent(std::make_unique<ShinyMarker>()));
    Marker& plain = o.AddComponent<Marker>();
    auto& madeShiny = o.AddComponent<ShinyMarker>();
    // shiny is added before plain, and a derived class counts as a Marker, so it wins over the
    // exact match that follows it.
    EXPECT_EQ(o.GetComponent<Marker>(), &shiny);
    // Asks by an interface and with const, and must still reach the same component.
    EXPECT_EQ(o.GetComponent<const Shiny>(), &shiny);
    EXPECT_EQ(o.GetComponent<ShinyMarker>(), &shiny);
    EXPECT_EQ(o.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&shiny, &plain, &madeShiny}));
    EXPECT_EQ(o.GetComponentsInChildren<Shiny>(), (std::vector<Shiny*>{&shiny, &madeShiny}));
    EXPECT_EQ(world.FindObjectsOfType<ShinyMarker>(), (std::vector<ShinyMarker*>{&shiny, &madeShiny}));
    // Asked again, through the answers kept for each class.
    EXPECT_EQ(o.GetComponent<Marker>(), &shiny);
    EXPECT_EQ(o.GetComponent<OtherMarker>(), o.GetComponents()[0].get());
}

// child has no Marker of its own, so a search from it must go on, down to deep or up to top. Where
// the object itself has one, that one is the answer.
TEST_F(LookupTest, ComponentsAreFoundInChildrenAndParents) {
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", &root.GetTransform());
    SceneObject& grandChild = world.CreateObject("grandChild", &child.GetTransform());
    Marker& deep = grandChild.AddComponent<Marker>();
    Marker& top = root.AddComponent<Marker>();

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &top) << "the object itself first";
    EXPECT_EQ(child.GetComponentInChildren<Marker>(), &deep);
    EXPECT_EQ(grandChild.GetComponentInParent<Marker>(), &deep);
    EXPECT_EQ(child.GetComponentInParent<Marker>(), &top);
    // deep was made before top, yet top comes first: a search from an object goes by the
    // hierarchy, parent before child, and not by creation.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&top, &deep}));

    // Only child is switched off, but grandChild below it is hidden too. Passing true takes in
    // inactive objects, in the same order as before.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), std::vector<Marker*>{&top});
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&top, &deep}));
}

}  // namespace
}  // namespace engine
