#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Window::Options& options, std::string& error) {
    std::unique_ptr<SdlWindow> desktop(new SdlWindow());
    if (!desktop->video_.Ok()) {
        error = desktop->video_.Error();
        return nullptr;
    }
    if (!desktop->OpenWindowAndContext(options, error)) return nullptr;
    // Only a context can name the renderer, and a window's samples are fixed when it is made:
    // a renderer that cannot afford them gets the window anew without.
    desktop->quality_ = QualityFor(desktop->context_->RendererName());
    if (desktop->quality_.multisamples < options.multisamples) {
        Window::Options cheaper = options;
        cheaper.multisamples = desktop->quality_.multisamples;
        desktop->context_.reset();
        desktop->window_.reset();
        if (!desktop->OpenWindowAndContext(cheaper, error)) return nullptr;
    }
    desktop->renderer_ = Renderer::Create(error);
    if (!desktop->renderer_) return nullptr;
    return desktop;
}

bool SdlWindow::OpenWindowAndContext(const Window::Options& options, std::string& error) {
    window_ = Window::Open(options, error);
    if (!window_) return false;
    context_ = GlContext::Create(window_->Handle(), error);
    return context_ != nullptr;
}

}  // namespace engine
