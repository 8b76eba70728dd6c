#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

// The game's SDL window, made for OpenGL. SDL's video subsystem must be up.
class Window {
public:
    struct Options {
        std::string title = "Gatefall";
        glm::ivec2 size{540, 960};
        bool hidden = false;
        // Shrinks `size` to the game's aspect that fits the display's usable area, frame
        // included, and places the window inside that area.
        bool fitDisplay = false;
        // Samples per pixel for smooth edges; the window has hard ones where the display offers none.
        int multisamples = 4;
    };

    // Null, with the reason in `error`, when no window can be made (no display, no GL).
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const;
    // In window coordinates, as input events count them.
    glm::ivec2 Size() const;
    // In pixels, as OpenGL counts them (larger than Size() on high-density screens).
    glm::ivec2 DrawableSize() const;

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    void FitDisplay(glm::ivec2 largest);
    SDL_Window* window_;
};

}  // namespace engine
