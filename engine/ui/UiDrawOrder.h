#pragma once
#include <vector>

namespace engine {

class Canvas;
class Graphic;

// The root canvases among `canvases`, back to front (see Canvas for the order); inactive
// ones and canvases inside other canvases are left out.
std::vector<const Canvas*> RootCanvasesBackToFront(const std::vector<Canvas*>& canvases);

// The active graphics of a canvas's tree, back to front: a parent before its children, an
// object's graphics in component order, later siblings on top.
std::vector<const Graphic*> GraphicsBackToFront(const Canvas& canvas);

}  // namespace engine
