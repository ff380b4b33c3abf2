/*
 * Carries typed text, editing keys and wheel notches from the SDL event watch, or from direct
 * pushes, to the UI's drain once a frame. Every producer ends in Push, and Drain and Clear take
 * the same lock, since a watch can run on another thread. WatchSdlEvents returns early when the
 * watch is in place, so it can be called each frame to catch a restart of SDL.
 */
#include "engine/ui/UiInput.h"

#include <SDL.h>

#include <mutex>

#include "engine/ui/UI.h"

namespace engine {

namespace {

struct InputQueue {
    std::mutex lock;  // SDL may run watches on the thread that pushes an event
    std::vector<UiInputEvent> events;
    bool watching = false;
    bool startedTextInput = false;
};

InputQueue& Q() {
    static InputQueue q;
    return q;
}

// Typing faster than a frame drains is fine; a stuck producer is not.
constexpr size_t kMaxQueued = 256;

void Push(UiInputEvent e) {
    auto& q = Q();
    std::lock_guard<std::mutex> hold(q.lock);
    // A full queue keeps its 256 oldest events and drops new ones until the next drain.
    if (q.events.size() < kMaxQueued) q.events.push_back(std::move(e));
}

int SDLCALL Watch(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_TEXTINPUT: UiInput::PushText(e->text.text); break;
        case SDL_KEYDOWN:
            if (e->key.keysym.sym == SDLK_BACKSPACE) UiInput::PushKey(EditKey::Backspace);
            else if (e->key.keysym.sym == SDLK_RETURN || e->key.keysym.sym == SDLK_KP_ENTER)
                UiInput::PushKey(EditKey::Enter);
            break;
        case SDL_MOUSEWHEEL: {
            const float y = e->wheel.preciseY;
            // A flipped wheel reports the opposite sign, so a preciseY of -1 is queued as 1.
            UiInput::PushWheel(e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            break;
        }
        default: break;
    }
    return 1;
}

}  // namespace

void UiInput::PushText(std::string_view utf8) {
    if (utf8.empty()) return;
    UiInputEvent e;
    e.kind = UiInputEvent::Kind::Text;
    e.text = std::string(utf8);
    Push(std::move(e));
}

void UiInput::PushKey(EditKey key) {
    UiInputEvent e;
    e.kind = UiInputEvent::Kind::Key;
    e.key = key;
    Push(std::move(e));
}

void UiInput::PushWheel(float notches) {
    if (notches == 0) return;
    UiInputEvent e;
    e.kind = UiInputEvent::Kind::Wheel;
    e.wheel = notches;
    Push(std::move(e));
}

bool UiInput::WantsTextInput() { return UI::FocusedField() != nullptr; }

void UiInput::Drain(std::vector<UiInputEvent>& out) {
    auto& q = Q();
    std::lock_guard<std::mutex> hold(q.lock);
    // Appends to what out already holds, so the caller empties it first.
    for (auto& e : q.events) out.push_back(std::move(e));
    q.events.clear();
}

void UiInput::Clear() {
    auto& q = Q();
    std::lock_guard<std::mutex> hold(q.lock);
    q.events.clear();
}

void UiInput::WatchSdlEvents() {
    auto& q = Q();
    // SDL forgets its watches when its event loop stops.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        q.watching = false;
        return;
    }
    if (q.watching) return;
    SDL_DelEventWatch(Watch, nullptr);  // never twice, whatever SDL kept
    SDL_AddEventWatch(Watch, nullptr);
    q.watching = true;
}

void UiInput::FocusChanged(bool focused) {
    auto& q = Q();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Moving the focus between fields arrives as true with input already active; the flag keeps
    // its value, so the final loss still stops it.
    if (focused && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
        q.startedTextInput = true;
    } else if (!focused && q.startedTextInput) {
        SDL_StopTextInput();
        q.startedTextInput = false;
    }
}

}  // namespace engine
