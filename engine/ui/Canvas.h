#pragma once
#include <array>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/NamedEnumCodec.h"
#include "engine/ui/UiLayout.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything
    ScreenSpaceCamera,   // drawn on a plane in front of worldCamera, at planeDistance
};

inline constexpr std::array<std::pair<RenderMode, std::string_view>, 2> kRenderModeNames = {{
    {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
}};
template <>
struct FieldCodec<RenderMode> : NamedEnumCodec<RenderMode, kRenderModeNames> {};

// The layout size the UI is designed at (portrait phone).
inline constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

// Pixels per layout unit: the whole reference area fits the screen and the longer side of
// the screen gets more room, so nothing designed inside the reference area is ever cut off
// (a wider screen widens the canvas, a taller one heightens it). A screen with no area
// (a minimised window) keeps the scale 1.
float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution = kReferenceResolution);

// The root of a UI tree. A canvas with no canvas above it covers the whole screen and is
// laid out in reference units; one inside another canvas is an ordinary element of it.
// Canvases draw (and take the pointer) back to front: camera canvases, then overlays; within
// each by sortingOrder, then camera canvases from far to near, then the later-made on top.
// A camera canvas without a camera draws as an overlay.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    // The screen in layout units ((0, 0) at the bottom left) and its map to pixels.
    Rect UnitRect() const;
    float ScaleFactor() const;
    // True when no canvas sits above this one.
    bool IsRootCanvas() const;
    // The camera mode in effect: a camera canvas needs its camera.
    RenderMode EffectiveRenderMode() const;

    static void Fields(FieldList<Canvas>& f) {
        f.Add("renderMode", &Canvas::renderMode);
        f.Add("worldCamera", &Canvas::worldCamera);
        f.Add("planeDistance", &Canvas::planeDistance);
        f.Add("sortingOrder", &Canvas::sortingOrder);
    }

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
