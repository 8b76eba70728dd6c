#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class LayerFilter;

// Bullet's dynamic box trees, one for each layer and kind of proxy (static or moving), so a
// proxy is only tested against the trees its layer collides with: a crowd on a layer that does
// not collide with itself costs nothing for itself, however tightly it packs, and thousands of
// bodies added in one step each cost a tree insert and a look at the few trees they can touch.
// A pair lives while the fattened boxes of its proxies overlap, as in Bullet's own tree
// broadphase; the filter still has the last word on every pair. A box that leaves its fattened
// box stays where it is in its tree: its ancestors grow to hold it, and every few steps each tree
// that moved is tightened again, so a crowd falling as one costs no tree rebuild per member.
// A moving box looks for static partners among the static leaves near the way it goes, listed
// once for a reach a few moves long instead of searched from the root every step (a static leaf
// that moves into a reach, or any that comes or goes in a tree the box may touch, has the list
// made again); the pairs it
// makes, and their order, are those of the full search.
// A moving box on a layer that does not collide with itself (a crowd) is in no tree but in a flat
// list of its tree's: nothing of its own layer looks for it, and the few that do (a swinging
// hazard, a gate coming in) scan the list, so the crowd's moves cost no tree upkeep. A sphere's
// box there is fattened a few moves along the way it goes, so a fall pairs it up again only every
// few steps (a sphere's touch is measured afresh each step: the longer pairs change no event).
class LayerBroadphase final : public btBroadphaseInterface {
public:
    explicit LayerBroadphase(const LayerFilter& filter);
    ~LayerBroadphase() override;
    LayerBroadphase(const LayerBroadphase&) = delete;
    LayerBroadphase& operator=(const LayerBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    struct Proxy : btBroadphaseProxy {
        using btBroadphaseProxy::btBroadphaseProxy;
        btDbvtNode* leaf = nullptr;  // null for a box in a flat list
        bool fattenedAhead = false;  // a sphere's box in a flat list: fattened along its moves too
        int tree = 0;
        std::size_t flatIndex = 0;  // its place in its tree's flat list
        // The static leaves inside `reach`, as the full search visits them, while the static
        // trees it may touch are as they were at `listedAt` (0: listed again at the next move).
        std::vector<const btDbvtNode*> nearStatics;
        btDbvtVolume reach;
        std::uint64_t listedAt = 0;
        std::uint64_t staticTrees = 0;  // a bit for each static tree it may touch
        std::size_t listerIndex = 0;    // a moving proxy's place in listers_
    };
    static constexpr int kTreeCount = 64;  // two per layer
    struct FlatLeaf {
        btDbvtVolume volume;  // fattened, as a leaf's
        Proxy* proxy;
    };

    // The proxy's fattened box, in its tree or in its flat list.
    btDbvtVolume& BoxOf(const Proxy& proxy);
    bool GoesFlat(int tree, int flags) const;
    // Calls `f` with every proxy of the tree, or of its flat list, whose box meets `box`.
    template <class F>
    void ForEachMeeting(int tree, const btDbvtVolume& box, F&& f);

    // Pairs the proxy with what its box overlaps in the trees it may touch; `move` is its box's
    // last move.
    void AddPairs(Proxy& proxy, const btVector3& move);
    // Lists the static leaves the proxy may touch inside a reach along `move`.
    void ListNearStatics(Proxy& proxy, const btVector3& move);
    // A static leaf moved: the lists whose reach it enters are listed again.
    void Unlist(const btDbvtNode& moved);
    bool MayTouch(const Proxy& proxy, int tree) const;
    // Whether the proxy's list still holds every static leaf it may touch inside `box`.
    bool StillListed(const Proxy& proxy, const btDbvtVolume& box) const;
    // A static tree gained or lost a leaf: the lists of the proxies that may touch it start again.
    void NoteStaticChange(int tree);
    void NoteOccupancy(int tree);
    // The ancestors of `leaf` grow until they hold its box.
    static void Enclose(const btDbvtNode& leaf);
    // Every inner box of the tree becomes the union of its children again.
    void Tighten(btDbvt& tree);

    const LayerFilter& filter_;
    btHashedOverlappingPairCache pairs_;
    std::array<btDbvt, kTreeCount> trees_;
    std::array<std::vector<FlatLeaf>, kTreeCount> flats_;
    std::uint64_t occupied_ = 0;  // a bit for each tree with leaves
    std::uint64_t loose_ = 0;     // a bit for each tree whose inner boxes only grew since it was tightened
    int stepsLoose_ = 0;
    std::array<int, kTreeCount> insertsSinceBalance_{};
    std::vector<btDbvtNode*> walk_;  // scratch of Tighten
    int nextId_ = 0;
    // Grows when a static leaf comes or goes (its tree changes shape); each static tree keeps the
    // time of its last change, so a human's sphere left behind at death, on a layer the crowd
    // does not touch, lists no one again.
    std::uint64_t staticsClock_ = 1;
    std::array<std::uint64_t, kTreeCount> staticTreeChanged_{};
    std::uint64_t changedStaticTrees_ = 0;  // a bit for each static tree that ever changed
    std::vector<Proxy*> listers_;           // the moving proxies, which keep lists
    bool pairsMayEnd_ = false;              // a box grew or moved since the stale pairs were last dropped
};

}  // namespace engine
