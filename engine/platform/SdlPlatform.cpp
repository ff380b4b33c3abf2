/*
 * Runs the game in an SDL window: it opens the window with a GPU or software renderer, turns SDL
 * events into Input events and paces the frames. Init measures the window and its pixels, and
 * resizing measures them again, since pointer positions are scaled by those sizes. PollEvents
 * passes events to HandleEvent and blocks while the game is in the background or minimised.
 * NextFrameDelta measures from lastFrame_, which Init and the end of such a wait set anew.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Input.h"

namespace engine {

namespace {

// Also the number of touches followed at once: a further finger gets no slot and its events are
// dropped.
constexpr int kMaxFingers = 10;

// SDL finger ids are large numbers; the game wants small ones, the first finger as 0.
std::array<SDL_FingerID, kMaxFingers> gFingers{};
std::array<bool, kMaxFingers> gFingerUsed{};

// Finds the finger's slot, or with claim takes the lowest free one; -1 when there is none. Slots
// stay put while held: if fingers 0 and 1 are down and 0 lifts, the other stays 1 and the next
// finger becomes 0.
int FingerSlot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (gFingerUsed[size_t(i)] && gFingers[size_t(i)] == id) return i;
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!gFingerUsed[size_t(i)]) {
            gFingerUsed[size_t(i)] = true;
            gFingers[size_t(i)] = id;
            return i;
        }
    return -1;
}

// Input counts right before middle, SDL the other way round, so the numbers can't just be shifted.
// Other buttons give -1 and are ignored.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Leaves key unset when it returns false, so callers must check the result first.
bool KeyOf(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;  // the phone's back key
        case SDLK_F10: key = Key::F10; return true;
        case SDLK_F11: key = Key::F11; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Enter; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        default: return false;
    }
}
}  // namespace

SdlPlatform::~SdlPlatform() { Shutdown(); }

// Scales window points to pixels and flips y, as SDL counts from the top. The half aims at the
// middle of the point: in a 1280x720 window with 2560x1440 pixels, (0, 0) becomes (1, 1439). A
// size of zero scales by 1 rather than dividing by it.
Vec2 SdlPlatform::WindowPointToScreen(float x, float y, Vec2 windowPoints, Vec2 pixels) {
    const float sx = windowPoints.x > 0 ? pixels.x / windowPoints.x : 1.f;
    const float sy = windowPoints.y > 0 ? pixels.y / windowPoints.y : 1.f;
    return {(x + 0.5f) * sx, pixels.y - (y + 0.5f) * sy};
}

// SDL gives fingers as fractions of the window from the top left, so only the pixel size matters:
// (0.25, 0.25) on 1920x1080 is (480, 810).
Vec2 SdlPlatform::TouchToScreen(float x, float y, Vec2 pixels) { return {x * pixels.x, (1 - y) * pixels.y}; }

bool SdlPlatform::ShowsNothing(const char* videoDriver) {
    const std::string name = videoDriver ? videoDriver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";  // evdev: dummy with console input
}

// Looks for device nodes only on desktop Linux; elsewhere it answers true and leaves it to the
// creation of the renderer to find out.
bool SdlPlatform::HasGraphicsDevice(const std::string& devDir) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    // A kernel graphics driver makes DRM nodes; the proprietary NVIDIA one may make only its own.
    for (const char* node : {"nvidiactl", "nvidia0"})
        if (std::filesystem::exists(std::filesystem::path(devDir) / node, ec)) return true;
    const std::filesystem::path dri = std::filesystem::path(devDir) / "dri";
    // With the error code a missing or unreadable directory ends the loop instead of throwing, and
    // counts as no device.
    for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
#else
    (void)devDir;
    return true;
#endif
}

bool SdlPlatform::Init(const PlatformConfig& config) {
    // Makes Android deliver the back button as a key event, which KeyOf turns into Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    initError_.clear();
    fixedStep_ = config.fixedStep;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        LogError(std::string("[Window] Can't start video: ") + SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With no display SDL falls back to a driver nobody sees; unless the player chose it,
    // say so instead of running unseen.
    if (ShowsNothing(driver) && !(asked && *asked)) {
        // The driver can't be null here, since ShowsNothing is false for null. The other failures
        // leave initError_ empty and only log.
        initError_ = std::string("no display found (SDL chose the \"") + driver +
                     "\" video driver); --headless runs without one";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const bool sized = config.sizeGiven;
    const int w = sized ? config.width : kWindowWidth, h = sized ? config.height : kWindowHeight;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window_) {
        LogError(std::string("[Window] Can't open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Drawing in software, the window's pixels go straight to the display: without this SDL
    // would put them through a GPU texture, loading a whole GL stack (a software one, tens of
    // megabytes, where there is no GPU) to show a finished picture. A GPU renderer never uses it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // A render driver named through the hint is tried even where no graphics device was found.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(chosen && *chosen) && !HasGraphicsDevice()) {
        LogInfo("[Window] No graphics device; drawing in software");
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) LogWarning(std::string("[Window] No GPU renderer (") + SDL_GetError() + "); drawing in software");
    }
    // Reached both when the GPU was skipped and when its renderer failed.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        LogError(std::string("[Window] Can't make a renderer: ") + SDL_GetError());
        // From here on a window exists, so Shutdown does the whole clean-up. The earlier failures
        // end video themselves, because Shutdown does so only when there is a window or a
        // renderer.
        Shutdown();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // The software renderer takes the vsync flag but presents at once: frames are paced here.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    // A software renderer draws into the window's own surface.
    if (info.flags & SDL_RENDERER_SOFTWARE) SetSoftwareWindow(renderer_, window_);
    LogInfo(std::string("[Window] Video driver ") + (driver ? driver : "?") + ", renderer " + (info.name ? info.name : "?") +
            (vsync_ ? " with vsync" : " without vsync"));
    UpdateScreenSize();
    // Taken last, so the time spent opening the window isn't counted in the first frame.
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlPlatform::Shutdown() {
    // The textures made for the renderer were released by the drawing service, which the
    // app stops before it shuts the platform down.
    ForgetSoftwareTarget(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Video is ended once: after the pointers are cleared, a second call, such as the
    // destructor's, skips it.
    if (renderer_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlPlatform::UpdateScreenSize() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // If the renderer can't tell its size, one point is taken as one pixel. The values below are
    // kept at 1 or more, so that nothing divides by an empty screen.
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    windowW_ = float(ww > 0 ? ww : 1);
    windowH_ = float(wh > 0 ? wh : 1);
    pixelsW_ = pw > 0 ? pw : 1;
    pixelsH_ = ph > 0 ? ph : 1;
    Screen::width = pixelsW_;
    Screen::height = pixelsH_;
}

void SdlPlatform::ToggleFullscreen() {
    // The desktop flag contains the plain fullscreen bit, so this is true for either kind of
    // fullscreen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning(std::string("[Window] Can't change fullscreen: ") + SDL_GetError());
    UpdateScreenSize();
}

Vec2 SdlPlatform::MouseToScreen(int x, int y) const {
    return WindowPointToScreen(float(x), float(y), {windowW_, windowH_}, {float(pixelsW_), float(pixelsH_)});
}

// Returns false only when the game is to quit; ignored events return true. Pausing and minimising
// merely set flags here, and PollEvents does the waiting.
bool SdlPlatform::HandleEvent(const SDL_Event& e) {
    InputEvent in;
    using K = InputEvent::Kind;
    const Vec2 pixels{float(pixelsW_), float(pixelsH_)};
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_APP_WILLENTERBACKGROUND: paused_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: paused_ = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    paused_ = true;
                    // A press that was going on when focus left must not stay held.
                    int x = 0, y = 0;
                    const uint32_t held = SDL_GetMouseState(&x, &y);
                    for (uint8_t b : {uint8_t(SDL_BUTTON_LEFT), uint8_t(SDL_BUTTON_RIGHT), uint8_t(SDL_BUTTON_MIDDLE)})
                        if (held & SDL_BUTTON(b)) Input::Push({K::MouseUp, MouseToScreen(x, y), MouseButton(b)});
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED: paused_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers
            Input::Push({K::MouseMove, MouseToScreen(e.motion.x, e.motion.y), 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MouseButton(e.button.button);
            if (b < 0) break;
            Input::Push({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, MouseToScreen(e.button.x, e.button.y), b});
            break;
        }
        case SDL_FINGERDOWN: {
            // Only a finger going down claims a slot. Moves and lifts look theirs up, so a finger
            // that got none stays ignored until it is put down again.
            const int slot = FingerSlot(e.tfinger.fingerId, true);
            if (slot >= 0) Input::Push({K::TouchDown, TouchToScreen(e.tfinger.x, e.tfinger.y, pixels), slot});
            break;
        }
        case SDL_FINGERMOTION: {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) Input::Push({K::TouchMove, TouchToScreen(e.tfinger.x, e.tfinger.y, pixels), slot});
            break;
        }
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) break;
            Input::Push({K::TouchUp, TouchToScreen(e.tfinger.x, e.tfinger.y, pixels), slot});
            // Freed only once the lift is pushed; the next finger down may then take the same
            // number.
            gFingerUsed[size_t(slot)] = false;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode code = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
            // Repeats are left out, or holding the key would flip the window back and forth. F11
            // goes on to the game as a key too.
            if (down && !e.key.repeat && (code == SDLK_F11 || (alt && enter))) ToggleFullscreen();
            if (alt && enter) break;  // Alt+Enter is only for the window
            Key key;
            // Input hears one press for a held key, however long SDL repeats it.
            if (!KeyOf(code, key) || (down && e.key.repeat)) break;
            in.kind = down ? K::KeyDown : K::KeyUp;
            in.key = key;
            Input::Push(in);
            break;
        }
        default: break;
    }
    return true;
}

// Handles all waiting events and, while the game is paused or minimised, doesn't return until it
// is back or closed. The caller therefore steps no frames in the meantime.
bool SdlPlatform::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) return false;
    if (!paused_ && !minimised_) return true;
    // Out of focus: wait without stepping, then start timing afresh.
    while (paused_ || minimised_) {
        // Sleeps until an event comes. After a quarter of a second without one, e holds nothing
        // new and must not be handled.
        if (!SDL_WaitEventTimeout(&e, 250)) continue;
        if (!HandleEvent(e)) return false;
    }
    // Takes in what queued up behind the event that ended the wait, so the first frame starts with
    // current input.
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) return false;
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

// Waits until the frame is due, when pacing is done here, and returns the time since the previous
// call. With vsync and no fixed step the display sets the pace, and this only measures.
float SdlPlatform::NextFrameDelta() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    // A fixed step is paced here even with vsync, so a fast display can't speed the game up;
    // it is the headless step, so a replay sees the same frames.
    const int fps = fixedStep_ ? 60 : targetFps_;
    // A target of zero or less means no limit, and also keeps the division below from dividing by
    // zero.
    if ((!vsync_ || fixedStep_) && fps > 0) {
        const uint64_t due = lastFrame_ + freq / uint64_t(fps);
        if (now < due) {
            const uint32_t ms = uint32_t((due - now) * 1000 / freq);
            // SDL_Delay may sleep longer than asked, so it stops short and the loop below spins
            // out the rest. With 10.6 ms left, ms is 10: it sleeps 9 and spins for about 1.6.
            if (ms > 1) SDL_Delay(ms - 1);
            while ((now = SDL_GetPerformanceCounter()) < due) {
            }
        }
    }
    // The ticks are divided as doubles, because a float can't hold large tick counts exactly.
    const float delta = float(double(now - lastFrame_) / double(freq));
    lastFrame_ = now;
    // The real time only paces the frame; the game is told the same length even when the frame ran
    // late.
    if (fixedStep_) return 1.f / 60.f;
    // After a long stall the game moves on by at most kMaxDelta instead of leaping ahead.
    return std::min(delta, kMaxDelta);
}

void SdlPlatform::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
