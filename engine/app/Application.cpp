/*
 * Gives game code a small front to App and the operating system: frame rate, quitting, links,
 * sharing and language. Links are screened before SDL sees them, and shared text goes to both the
 * clipboard and the data folder. Failures are logged or shown by a false or empty result.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <cctype>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDir.h"

namespace engine {

void Application::SetTargetFrameRate(int fps) { App::SetTargetFrameRate(fps); }
int Application::targetFrameRate() { return App::targetFrameRate(); }
void Application::Quit() { App::Quit(0); }
std::string Application::version() { return App::Version(); }
const std::string& Application::startScene() { return App::Options().startScene; }

bool Application::IsAllowedURL(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    // Below 0x21 are the space and control characters. The unsigned cast keeps UTF-8 bytes from
    // turning negative and being refused with them.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\\' || c == '`') return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAllowedURL(url)) {
        LogWarning("[Application] Refused to open a link that is not https: " + std::string(url));
        return false;
    }
    // Returns true so that a headless run takes the same path as one where the link opened.
    if (App::platform() && App::platform()->headless()) {
        LogInfo("[Application] Open URL (headless, not opened): " + std::string(url));
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        LogWarning(std::string("[Application] Could not open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

// A clipboard failure only warns; the result depends on the file alone, as its path or empty.
std::string Application::Share(std::string_view text, std::string_view fileName) {
    const std::string content(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(content.c_str()) != 0)
        LogWarning(std::string("[Application] Clipboard unavailable: ") + SDL_GetError());
    std::string name(fileName);
    // A name such as "../x.txt" is replaced whole, because it is about to be joined to the data
    // folder's path.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        name = "shared-log.txt";
    const std::string path = DataPath(name);
    StorageResult r = WriteFileAtomic(path, content);
    if (!r.ok()) {
        LogWarning("[Application] Could not write " + path + ": " + r.detail);
        return {};
    }
    return path;
}

// The first locale is the most preferred: language "en" with country "GB" gives "en-GB", and "en"
// when no country is known.
std::string Application::DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string code;
    if (locales[0].language) {
        code = locales[0].language;
        if (locales[0].country) code += std::string("-") + locales[0].country;
    }
    // The strings live in this same block, so code must have its copies before the free.
    SDL_free(locales);
    return code;
}

int Application::screenWidth() { return Screen::width; }
int Application::screenHeight() { return Screen::height; }

}  // namespace engine
