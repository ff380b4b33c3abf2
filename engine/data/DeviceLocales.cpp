/*
 * Copies SDL's preferred locales into strings of our own, then frees SDL's list.
 */
#include "engine/data/DeviceLocales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> DeviceLocales() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return codes;
    // SDL ends the list with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("-") + l->country;
        codes.push_back(std::move(code));
    }
    SDL_free(locales);
    return codes;
}

}  // namespace engine
