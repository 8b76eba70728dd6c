#pragma once
#include <memory>
#include <string>

#include "engine/platform/gl/GlContext.h"
#include "engine/platform/gl/RenderQuality.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/sdl/Window.h"

namespace engine {

// The game's window ready to draw in: SDL video, the window, its OpenGL context and the
// renderer, made and released in that order.
class SdlWindow {
public:
    // Null, with the reason in `error`, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<SdlWindow> Open(const Window::Options& options, std::string& error);
    // The window alone, to draw in once StartDrawing has made its context and renderer: a page
    // fills the wait for the browser's GPU process with the game's own work.
    static std::unique_ptr<SdlWindow> OpenWithoutDrawing(const Window::Options& options, std::string& error);
    bool StartDrawing(std::string& error);

    Window& GetWindow() { return *window_; }
    GlContext& Context() { return *context_; }
    Renderer& GetRenderer() { return *renderer_; }
    // What the renderer's name allowed: the window was opened anew with fewer samples if need be.
    const RenderQuality& Quality() const { return quality_; }

    // Draws the world as it stands into the window's back buffer.
    void Draw(World& world) { renderer_->DrawFrame(world, window_->DrawableSize()); }

private:
    SdlWindow() = default;

    SdlVideo video_;
    Window::Options options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    RenderQuality quality_;
};

}  // namespace engine
