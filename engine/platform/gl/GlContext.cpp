/*
 * Creates the OpenGL context of a window, checks its version on the desktop, and presents frames
 * through it. The context is owned, the window is not, so the window must outlive this object, and
 * GL objects must be deleted before it goes.
 */
#include "engine/platform/gl/GlContext.h"

#include <SDL.h>
#include "engine/platform/gl/Gl.h"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
constexpr const char* kContextName = "WebGL 2";
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no ") + kContextName + " context: " + SDL_GetError();
        return nullptr;
    }
#if !defined(__EMSCRIPTEN__)  // the browser gives WebGL 2 or no context at all
    // The version comes as major times ten plus minor, 33 for 3.3, and is read from the context
    // that SDL has just made current.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 or newer is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
#endif
    // The game paces its own frames at its target rate.
    SDL_GL_SetSwapInterval(0);
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext() { SDL_GL_DeleteContext(context_); }

void GlContext::Present() { SDL_GL_SwapWindow(window_); }

namespace {

std::string GlText(GLenum name) {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
}

}  // namespace

std::string GlContext::Description() const {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return GlText(GL_VERSION) + ", " + GlText(GL_RENDERER) + ", " +
           (samples > 1 ? std::to_string(samples) + " samples per pixel" : "hard edges");
}

std::string GlContext::RendererName() const { return GlText(GL_RENDERER); }

}  // namespace engine
