/*
 * Steps a slide show by moving the camera and the slide container sideways. OnStart reports unset
 * references, corrects a bad starting number and places that slide; from then on the arrow keys go
 * through ChangeSlide, which wraps currentSlide and passes it to PlaceSlide. PlaceSlide indexes
 * the list without a check of its own, so both callers first rule out an empty list and a number
 * out of range.
 */
#include "game/ui/Showroom.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {
// A bad slide number from the scene starts the show at the first slide.
bool IsSlide(std::int32_t k, const std::vector<glm::vec2>& slides) {
    return k >= 0 && k < static_cast<std::int32_t>(slides.size());
}
}  // namespace

void Showroom::OnStart() {
    const std::string where = "Showroom on \"" + GetSceneObject().GetName() + "\": ";
    if (!showroomCamera) engine::Log::Error(where + "no \"showroomCamera\" set; the camera stays where it is");
    if (!slidesContainer) engine::Log::Error(where + "no \"slidesContainer\" set; the slides stay where they are");
    if (!slideNumber) engine::Log::Error(where + "no \"slideNumber\" set; the slide number is not shown");
    if (slides.empty()) {
        engine::Log::Error(where + "\"slides\" is empty (expected at least one slide)");
        return;
    }
    if (!IsSlide(currentSlide, slides)) {
        engine::Log::Error(where + "\"currentSlide\" " + std::to_string(currentSlide) +
                           " is not a slide (expected 0 to " + std::to_string(slides.size() - 1) + "); starting at 0");
        currentSlide = 0;
    }
    PlaceSlide(currentSlide);
}

void Showroom::OnUpdate() {
    if (engine::Input::GetKeyDown("RightArrow")) ChangeSlide(1);
    if (engine::Input::GetKeyDown("LeftArrow")) ChangeSlide(-1);
}

void Showroom::ChangeSlide(std::int32_t i) {
    if (slides.empty()) return;
    const auto count = static_cast<std::int32_t>(slides.size());
    currentSlide += i;
    // A step past an end lands on the opposite end slide, whatever its size: with 5 slides, 4 + 1
    // gives 0 and 0 - 1 gives 4, but 4 + 2 also gives 0.
    if (currentSlide < 0)
        currentSlide = count - 1;
    else if (currentSlide >= count)
        currentSlide = 0;
    PlaceSlide(currentSlide);
}

void Showroom::PlaceSlide(std::int32_t k) {
    const glm::vec2 slide = slides[static_cast<std::size_t>(k)];
    if (showroomCamera) {
        engine::Transform& camera = showroomCamera->GetTransform();
        const glm::vec3 position = camera.GetPosition();
        camera.SetPosition({slide.x, position.y, position.z});
    }
    if (slidesContainer) {
        engine::Transform& container = slidesContainer->GetTransform();
        const glm::vec3 local = container.GetLocalPosition();
        // The slide's y goes into the container's x; the container's own height and depth are
        // kept.
        container.SetLocalPosition({slide.y, local.y, local.z});
    }
    // Counted from 1 for the reader: index 0 of 5 slides shows "1/5".
    if (slideNumber) slideNumber->text = std::to_string(k + 1) + "/" + std::to_string(slides.size());
}
