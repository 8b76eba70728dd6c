/*
 * Starts SDL's video and its font and image libraries, and shuts them down in reverse order.
 */
#include "engine/platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

SdlVideo::SdlVideo() {
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ok_) {
        error_ = std::string("SDL video does not start: ") + SDL_GetError();
        return;
    }
    // Missing fonts or PNG support is only logged; ok_ stays true and the video remains usable.
    if (TTF_Init() != 0) Log::Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
        Log::Error(std::string("SDL_image has no PNG support: ") + IMG_GetError());
}

SdlVideo::~SdlVideo() {
    // After a failed start the constructor returned early, so there is nothing to undo.
    if (!ok_) return;
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
