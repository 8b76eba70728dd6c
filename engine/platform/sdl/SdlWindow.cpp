#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kCanvasKeepsItsContext = true;
#else
constexpr bool kCanvasKeepsItsContext = false;
#endif

}  // namespace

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
    desktop->options_ = options;
    desktop->window_ = Window::Open(options, error);
    if (!desktop->window_) return nullptr;
    return desktop;
}

bool SdlWindow::StartDrawing(std::string& error) {
    context_ = GlContext::Create(window_->Handle(), error);
    if (!context_) return false;
    // Only a context can name the renderer, and a window's samples are fixed when it is made:
    // a renderer that cannot afford them gets the window anew without. A page's canvas keeps the
    // context it was first given, so there the browser's choice stands.
    quality_ = QualityFor(context_->RendererName());
    if (!kCanvasKeepsItsContext && quality_.multisamples < options_.multisamples) {
        Window::Options cheaper = options_;
        cheaper.multisamples = quality_.multisamples;
        context_.reset();
        window_.reset();
        window_ = Window::Open(cheaper, error);
        if (!window_) return false;
        context_ = GlContext::Create(window_->Handle(), error);
        if (!context_) return false;
    }
    renderer_ = Renderer::Create(error);
    return renderer_ != nullptr;
}

}  // namespace engine
