#pragma once
#include <array>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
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

// The part of the screen (in pixels) clear of the system's insets; the whole screen where the
// insets leave nothing.
Rect SafeScreenRect(glm::vec2 screenSize, const ScreenInsets& insets);

// The root of a UI tree. A canvas with no canvas above it covers the screen's safe area (clear of
// a notch and a home bar) and is laid out in reference units, scaled so the reference area fits
// that safe area; one inside another canvas is an ordinary element of it.
// Canvases draw (and take the pointer) back to front: camera canvases, then overlays; within
// each by sortingOrder, then camera canvases from far to near, then the later-made on top.
// A camera canvas without a camera draws as an overlay.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    // The safe area in layout units (the screen's (0, 0) at the bottom left) and its map to pixels.
    Rect UnitRect() const;
    // All of the screen in the same units, a notch and a home bar included.
    Rect ScreenUnitRect() const;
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
