#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Window::Options& options, std::string& error) {
    auto desktop = OpenWithoutDrawing(options, error);
    if (!desktop || !desktop->StartDrawing(error)) return nullptr;
    return desktop;
}

std::unique_ptr<SdlWindow> SdlWindow::OpenWithoutDrawing(const Window::Options& options, std::string& error) {
    std::unique_ptr<SdlWindow> desktop(new SdlWindow());
    if (!desktop->video_.Ok()) {
        error = desktop->video_.Error();
        return nullptr;
    }
    desktop->window_ = Window::Open(options, error);
    if (!desktop->window_) return nullptr;
    return desktop;
}

bool SdlWindow::StartDrawing(std::string& error) {
    context_ = GlContext::Create(window_->Handle(), error);
    if (!context_) return false;
    renderer_ = Renderer::Create(error);
    return renderer_ != nullptr;
}

}  // namespace engine
