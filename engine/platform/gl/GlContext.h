#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An OpenGL 3.3 core context (WebGL 2 in the browser) on a window, current on the calling thread.
class GlContext {
public:
    // Null, with the reason in `error`, when the driver offers no such context.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Shows the frame just drawn.
    void Present();
    // "4.5 (Core Profile) Mesa ...", the renderer's name and its samples per pixel, for the log.
    std::string Description() const;
    // "llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD Graphics 620", ...
    std::string RendererName() const;

private:
    GlContext(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace engine
