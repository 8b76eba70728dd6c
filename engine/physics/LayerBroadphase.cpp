#include "engine/physics/LayerBroadphase.h"

#include <bit>

#include "engine/physics/LayerFilter.h"
#include "engine/physics/SimObject.h"

namespace engine {
namespace {

// How far a moved box is fattened, so that small moves leave the tree alone (Bullet's value).
constexpr btScalar kMargin = 0.05f;
// Inner boxes grown by moves are tightened this often: a crowd falls a few units meanwhile,
// which costs a look-up less than a walk over every tree each step.
constexpr int kStepsPerTightening = 8;
// Boxes inserted in order (a column of humans) hang as a chain under the newest leaf, each insert
// walking the whole chain; the tree is rebuilt balanced after this many inserts.
constexpr int kInsertsPerBalance = 256;
// The rebuild splits down to groups this small; Bullet's default of 128 pairs up each group by
// trying every pair, which costs more than the chain it replaces.
constexpr int kSplitDownTo = 4;
// A moving box lists the static leaves this many of its moves ahead (a falling human's 0.45 units
// a step), and a jump longer than kLongestMove (code placing it) reaches no further than that. A
// course has few statics in a stretch that long, so a long reach lists seldom and walks a short list.
constexpr btScalar kMovesAhead = 30;
constexpr btScalar kLongestMove = 1;
// A sphere's box in a flat list (a crowd member's) is fattened this many of its moves ahead
// besides, so a steady fall leaves it only every few steps and pairs it up again only then.
constexpr btScalar kMovesFattened = 3;

static_assert(LayerFilter::kLayerCount * 2 <= 64);

// Where `moves` more moves like `move` take a box, no move counted longer than kLongestMove.
btVector3 Ahead(const btVector3& move, btScalar moves) {
    btVector3 ahead = move * moves;
    ahead.setMax(btVector3(-kLongestMove, -kLongestMove, -kLongestMove) * moves);
    ahead.setMin(btVector3(kLongestMove, kLongestMove, kLongestMove) * moves);
    return ahead;
}

// The proxy's filter group holds its layer; its mask holds the proxy flags.
int TreeOf(int layer, int flags) { return layer * 2 + ((flags & kStaticProxy) ? 1 : 0); }
int LayerOfTree(int tree) { return tree / 2; }
bool IsStaticTree(int tree) { return tree % 2 == 1; }

template <class F>
void ForEachBit(std::uint64_t bits, F&& f) {
    for (; bits; bits &= bits - 1) f(std::countr_zero(bits));
}

template <class F>
struct LeafVisitor final : btDbvt::ICollide {
    F f;
    explicit LeafVisitor(F function) : f(std::move(function)) {}
    void Process(const btDbvtNode* leaf) override { f(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

}  // namespace

LayerBroadphase::LayerBroadphase(const LayerFilter& filter) : filter_(filter) {}

btDbvtVolume& LayerBroadphase::BoxOf(const Proxy& proxy) {
    return proxy.leaf ? proxy.leaf->volume : flats_[proxy.tree][proxy.flatIndex].volume;
}

bool LayerBroadphase::GoesFlat(int tree, int flags) const {
    const int layer = LayerOfTree(tree);
    return !IsStaticTree(tree) && !(flags & kEmptyProxy) && !filter_.Collides(layer, layer);
}

template <class F>
void LayerBroadphase::ForEachMeeting(int tree, const btDbvtVolume& box, F&& f) {
    LeafVisitor visit([&f](btBroadphaseProxy* proxy) { f(proxy); });
    trees_[tree].collideTV(trees_[tree].m_root, box, visit);
    for (const FlatLeaf& flat : flats_[tree])
        if (Intersect(flat.volume, box)) f(flat.proxy);
}

LayerBroadphase::~LayerBroadphase() = default;

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* /*dispatcher*/) {
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++nextId_;
    proxy->tree = TreeOf(collisionFilterGroup, collisionFilterMask);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (GoesFlat(proxy->tree, collisionFilterMask)) {
        proxy->fattenedAhead = shapeType == SPHERE_SHAPE_PROXYTYPE;
        proxy->flatIndex = flats_[proxy->tree].size();
        flats_[proxy->tree].push_back({volume, proxy});
    } else {
        btDbvt& tree = trees_[proxy->tree];
        proxy->leaf = tree.insert(volume, proxy);
        if (++insertsSinceBalance_[proxy->tree] >= kInsertsPerBalance) {
            tree.optimizeTopDown(kSplitDownTo);
            insertsSinceBalance_[proxy->tree] = 0;
        }
    }
    NoteOccupancy(proxy->tree);
    if (IsStaticTree(proxy->tree)) {
        NoteStaticChange(proxy->tree);
    } else {
        proxy->listerIndex = listers_.size();
        listers_.push_back(proxy);
    }
    AddPairs(*proxy, btVector3(0, 0, 0));
    return proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(base);
    if (proxy->leaf) {
        trees_[proxy->tree].remove(proxy->leaf);
    } else {
        std::vector<FlatLeaf>& flat = flats_[proxy->tree];
        flat[proxy->flatIndex] = flat.back();
        flat[proxy->flatIndex].proxy->flatIndex = proxy->flatIndex;
        flat.pop_back();
    }
    NoteOccupancy(proxy->tree);
    if (IsStaticTree(proxy->tree)) {
        NoteStaticChange(proxy->tree);
    } else {
        listers_[proxy->listerIndex] = listers_.back();
        listers_[proxy->listerIndex]->listerIndex = proxy->listerIndex;
        listers_.pop_back();
    }
    pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    delete proxy;
}

void LayerBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<Proxy*>(base);
    const btVector3 move = aabbMin - proxy->m_aabbMin;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    btDbvtVolume& box = BoxOf(*proxy);
    if (box.Contain(volume)) return;  // still inside its fattened box
    volume.Expand(btVector3(kMargin, kMargin, kMargin));
    if (proxy->fattenedAhead) volume.SignedExpand(Ahead(move, kMovesFattened));
    box = volume;
    if (proxy->leaf) {
        Enclose(*proxy->leaf);
        loose_ |= std::uint64_t{1} << proxy->tree;
        if (IsStaticTree(proxy->tree)) Unlist(*proxy->leaf);
    }
    AddPairs(*proxy, move);
    pairsMayEnd_ = true;
}

void LayerBroadphase::Enclose(const btDbvtNode& leaf) {
    // An ancestor that holds it has ancestors that hold it too.
    for (btDbvtNode* node = leaf.parent; node && !node->volume.Contain(leaf.volume); node = node->parent)
        Merge(node->volume, leaf.volume, node->volume);
}

void LayerBroadphase::Tighten(btDbvt& tree) {
    walk_.clear();
    if (tree.m_root) walk_.push_back(tree.m_root);
    for (std::size_t i = 0; i < walk_.size(); ++i)
        if (btDbvtNode* node = walk_[i]; node->isinternal()) {
            walk_.push_back(node->childs[0]);
            walk_.push_back(node->childs[1]);
        }
    // Children come after their parent in the walk: backwards, every child is tight before its parent.
    for (std::size_t i = walk_.size(); i-- > 0;)
        if (btDbvtNode* node = walk_[i]; node->isinternal())
            Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

bool LayerBroadphase::MayTouch(const Proxy& proxy, int tree) const {
    // Static colliders never pair with each other.
    if (IsStaticTree(tree) && IsStaticTree(proxy.tree)) return false;
    return filter_.Collides(LayerOfTree(proxy.tree), LayerOfTree(tree));
}

void LayerBroadphase::AddPairs(Proxy& proxy, const btVector3& move) {
    if (proxy.m_collisionFilterMask & kEmptyProxy) return;  // touches nothing
    const btDbvtVolume& box = BoxOf(proxy);
    auto pairUp = [this, &proxy](btBroadphaseProxy* other) {
        if (other != &proxy) pairs_.addOverlappingPair(&proxy, other);
    };
    if (!IsStaticTree(proxy.tree) && !StillListed(proxy, box)) ListNearStatics(proxy, move);
    // Tree by tree in the order of the full search; the listed leaves keep its order.
    std::size_t next = 0;
    ForEachBit(occupied_, [&](int tree) {
        if (!MayTouch(proxy, tree)) return;
        if (IsStaticTree(tree) && !IsStaticTree(proxy.tree)) {
            for (; next < proxy.nearStatics.size(); ++next) {
                const btDbvtNode& leaf = *proxy.nearStatics[next];
                if (static_cast<const Proxy*>(leaf.data)->tree != tree) break;
                if (Intersect(leaf.volume, box)) pairUp(static_cast<btBroadphaseProxy*>(leaf.data));
            }
            return;
        }
        ForEachMeeting(tree, box, pairUp);
    });
}

bool LayerBroadphase::StillListed(const Proxy& proxy, const btDbvtVolume& box) const {
    if (proxy.listedAt == 0 || !proxy.reach.Contain(box)) return false;
    bool unchanged = true;
    ForEachBit(proxy.staticTrees & changedStaticTrees_,
               [&](int tree) { unchanged = unchanged && staticTreeChanged_[tree] <= proxy.listedAt; });
    return unchanged;
}

void LayerBroadphase::NoteStaticChange(int tree) {
    staticTreeChanged_[tree] = ++staticsClock_;
    changedStaticTrees_ |= std::uint64_t{1} << tree;
}

void LayerBroadphase::Unlist(const btDbvtNode& moved) {
    // A swinging hazard moves every step: only the lists that may hold it and whose reach it now
    // enters start again.
    const std::uint64_t bit = std::uint64_t{1} << static_cast<const Proxy*>(moved.data)->tree;
    for (Proxy* lister : listers_)
        if ((lister->staticTrees & bit) && Intersect(lister->reach, moved.volume)) lister->listedAt = 0;
}

void LayerBroadphase::ListNearStatics(Proxy& proxy, const btVector3& move) {
    proxy.reach = BoxOf(proxy);
    proxy.reach.Expand(btVector3(kMargin, kMargin, kMargin));
    proxy.reach.SignedExpand(Ahead(move, kMovesAhead));
    proxy.listedAt = staticsClock_;
    proxy.staticTrees = 0;
    for (int tree = 1; tree < kTreeCount; tree += 2)
        if (MayTouch(proxy, tree)) proxy.staticTrees |= std::uint64_t{1} << tree;
    proxy.nearStatics.clear();
    LeafVisitor list(
        [&proxy](btBroadphaseProxy* other) { proxy.nearStatics.push_back(static_cast<Proxy*>(other)->leaf); });
    ForEachBit(occupied_, [&](int tree) {
        if (IsStaticTree(tree) && MayTouch(proxy, tree)) trees_[tree].collideTV(trees_[tree].m_root, proxy.reach, list);
    });
}

void LayerBroadphase::NoteOccupancy(int tree) {
    const std::uint64_t bit = std::uint64_t{1} << tree;
    occupied_ = trees_[tree].empty() && flats_[tree].empty() ? occupied_ & ~bit : occupied_ | bit;
}

// Drops the pairs whose boxes came apart. Walks backwards: a removal moves the last pair into
// the freed place, which has been looked at already.
void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (++stepsLoose_ >= kStepsPerTightening) {
        ForEachBit(loose_ & occupied_, [this](int tree) { Tighten(trees_[tree]); });
        loose_ = 0;
        stepsLoose_ = 0;
    }
    // Moving boxes unbalance their trees; a pass a step keeps them in shape, as Bullet does.
    ForEachBit(occupied_, [this](int tree) {
        if (!IsStaticTree(tree)) trees_[tree].optimizeIncremental(1);
    });
    if (!pairsMayEnd_) return;
    pairsMayEnd_ = false;
    btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
    for (int i = pairs.size() - 1; i >= 0; --i) {
        auto* a = static_cast<Proxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(pairs[i].m_pProxy1);
        if (!Intersect(BoxOf(*a), BoxOf(*b))) pairs_.removeOverlappingPair(a, b, dispatcher);
    }
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& /*aabbMin*/, const btVector3& /*aabbMax*/) {
    LeafVisitor report([&callback](btBroadphaseProxy* proxy) { callback.process(proxy); });
    ForEachBit(occupied_, [&](int tree) {
        btDbvt::rayTest(trees_[tree].m_root, rayFrom, rayTo, report);
        for (const FlatLeaf& flat : flats_[tree]) {
            const btVector3 bounds[2] = {flat.volume.Mins(), flat.volume.Maxs()};
            btScalar along = 0;
            if (btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, along, 0,
                           callback.m_lambda_max))
                callback.process(flat.proxy);
        }
    });
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    ForEachBit(occupied_, [&](int tree) {
        ForEachMeeting(tree, volume, [&callback](btBroadphaseProxy* proxy) { callback.process(proxy); });
    });
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume bounds;
    auto add = [&](const btDbvtVolume& volume) {
        if (any)
            Merge(bounds, volume, bounds);
        else
            bounds = volume;
        any = true;
    };
    ForEachBit(occupied_, [&](int tree) {
        if (trees_[tree].m_root) add(trees_[tree].m_root->volume);
        for (const FlatLeaf& flat : flats_[tree]) add(flat.volume);
    });
    aabbMin = any ? bounds.Mins() : btVector3(0, 0, 0);
    aabbMax = any ? bounds.Maxs() : btVector3(0, 0, 0);
}

}  // namespace engine
