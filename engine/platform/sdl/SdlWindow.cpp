#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Window::Options& options, std::string& error) {
    std::unique_ptr<SdlWindow> desktop(new SdlWindow());
    if (!desktop->video_.Ok()) {
        error = desktop->video_.Error();
        return nullptr;
    }
    desktop->window_ = Window::Open(options, error);
    if (!desktop->window_) return nullptr;
    desktop->context_ = GlContext::Create(desktop->window_->Handle(), error);
    if (!desktop->context_) return nullptr;
    desktop->renderer_ = Renderer::Create(error);
    if (!desktop->renderer_) return nullptr;
    return desktop;
}

}  // namespace engine
