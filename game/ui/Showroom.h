#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"

// A slide show stepped with the arrow keys. Each slide is a pair of horizontal positions:
// x for the camera in the world, y for the slide container in its parent.
class Showroom : public engine::Component {
public:
    engine::Ref<engine::SceneObject> showroomCamera;
    engine::Ref<engine::UiRect> slidesContainer;
    engine::Ref<engine::Text> slideNumber;
    std::int32_t currentSlide = 0;
    std::vector<glm::vec2> slides;

    // Moves `i` slides on (+1 or -1), wrapping round at either end.
    void ChangeSlide(std::int32_t i);

    static void Fields(engine::FieldList<Showroom>& f) {
        f.Add("showroomCamera", &Showroom::showroomCamera);
        f.Add("slidesContainer", &Showroom::slidesContainer);
        f.Add("slideNumber", &Showroom::slideNumber);
        f.Add("currentSlide", &Showroom::currentSlide);
        f.Add("slides", &Showroom::slides);
    }

private:
    void OnStart() override;
    void OnUpdate() override;
    void PlaceSlide(std::int32_t k);
};
