/*
 * Opens an SDL window fit for an OpenGL context and reports its size in two units. Open sets the
 * GL attributes first, because SDL reads them when the window and its context are created, then
 * makes the window hidden, fits it to the display if asked and shows it last. The Window owns the
 * SDL handle from the moment creation succeeds until its destructor, so whatever uses the handle
 * must be gone before it.
 */
#include "engine/platform/sdl/Window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/platform/sdl/Letterbox.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
#if defined(__EMSCRIPTEN__)  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Shown once it has its size and place.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // The sample attributes are global SDL state that outlives a failed attempt, so each attempt
    // sets both: 4 samples sets 1 and 4, and 0 sets 0 and 0.
    auto create = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                options.size.y, flags);
    };
    SDL_Window* window = create(options.multisamples);
    // Creation can fail just because the display offers no multisampled format. If the second
    // attempt fails too, the error below is that attempt's.
    if (!window && options.multisamples > 0) window = create(0);
    if (!window) {
        error = std::string("cannot open a ") + std::to_string(options.size.x) + "x" + std::to_string(options.size.y) +
                " window: " + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 90, 160);
    std::unique_ptr<Window> opened(new Window(window));
    // Done while the window is hidden, so the player does not see it jump; the display and frame
    // are asked of the real window, so it must exist by now.
    if (options.fitDisplay) opened->FitDisplay(options.size);
    if (!options.hidden) SDL_ShowWindow(window);
    return opened;
}

void Window::FitDisplay(glm::ivec2 largest) {
    // A negative index means SDL could not tell the display; the first one stands in.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    // Without a window manager there is no frame, and the call fails: the frame is then 0.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const glm::ivec2 area(usable.w - left - right, usable.h - top - bottom);
    const glm::ivec2 size = FirstWindowSize(area, largest);
    // An area with no room leaves the window as it was created.
    if (size.x <= 0 || size.y <= 0) return;
    SDL_SetWindowSize(window_, size.x, size.y);
    // SDL places the area inside the frame, hence left and top are added. With usable bounds of
    // 1920x1040 at (0, 40), a 30 pixel title bar and a 540x960 window, the area is 1920x1010 and
    // the place is (690, 95).
    SDL_SetWindowPosition(window_, usable.x + left + (area.x - size.x) / 2, usable.y + top + (area.y - size.y) / 2);
}

Window::~Window() { SDL_DestroyWindow(window_); }

std::uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace engine
