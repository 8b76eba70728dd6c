#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Vantrel::Controller {

// The crowd of a run. Its count lives in the profile (CurrentOwnDiskCount) and is written there
// once per change; the crowd also keeps the humans that gates add: those that fall at once, the
// reserve that waits unseen to take the place of the dying, and how high each new one rises.
class Crowd {
public:
    // Humans added in a run that fall at once. Gates may raise the count beyond: the rest wait
    // in reserve, unseen, and take the place of added humans that die.
    static constexpr std::int32_t MAX_LIVING_HUMANS = 1000;
    static constexpr const char* FALL_HUMAN_TEMPLATE = "FallHumanParent";
    static constexpr float ADDED_HUMAN_RISE = 0.85f;  // per human already counted
    // The band above the ball that the camera shows: a big crowd piles up inside it.
    static constexpr float ADDED_HUMAN_RISE_CAP = 5.0f;
    static constexpr float ADDED_HUMAN_RISE_TIME = 1.6f;

    // New humans appear at `ball` as children of `container` (the run controller's fields,
    // set in the scene).
    Crowd(const engine::Ref<engine::SceneObject>& ball, const engine::Ref<engine::SceneObject>& container)
        : ball_(ball), container_(container) {}

    // 0 without a profile.
    static std::int32_t Count();
    // Writes the count through to the profile; nothing but the crowd writes it.
    static void SetCount(std::int32_t count);
    // The count becomes the humans shown: the starting humans and any the stage carries.
    void CountShown();
    // `howMany` humans join the count; those beyond the living limit go to the reserve.
    void Add(std::int64_t howMany);
    // The reserve goes first, unseen; then living humans die from the end of the tagged list
    // until the count is down to `target`.
    void RemoveDownTo(std::int32_t target);
    // A human died: one fewer, never below 0.
    static void HumanDied();
    // An added human died: one from the reserve, if any, falls in in its place.
    void AddedHumanDied();

    // How far an added human rises when `countBefore` humans are counted: 0.85 per human up to
    // the cap, and beyond it spread over the band's upper half so a big crowd reads as a mass.
    static float AddedHumanRise(std::int32_t countBefore);

private:
    // A human falls in at the ball, rising `rank` steps above it.
    void Spawn(std::int32_t rank);

    const engine::Ref<engine::SceneObject>& ball_;
    const engine::Ref<engine::SceneObject>& container_;
    std::int32_t livingAdded_ = 0;
    std::int32_t reserve_ = 0;  // counted, not yet falling
};

}  // namespace Vantrel::Controller
