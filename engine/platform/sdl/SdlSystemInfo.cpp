/*
 * Asks SDL for the user's locales in order of preference and stops at the first that
 * LanguageNameFor can name.
 */
#include "engine/platform/sdl/SdlSystemInfo.h"

#include <SDL.h>

#include "engine/platform/sdl/LanguageNames.h"

namespace engine {

std::string SdlSystemInfo::SystemLanguageName() {
    std::string_view name = "Unknown";
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (const SDL_Locale* l = locales; l && l->language; ++l) {
        name = LanguageNameFor(l->language, l->country ? l->country : "");
        if (name != "Unknown") break;
    }
    // The name does not point into the list, so it outlives this call.
    SDL_free(locales);
    return std::string(name);
}

}  // namespace engine
