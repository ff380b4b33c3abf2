#pragma once
// What the UI needs from the keyboard and the wheel beyond engine::Input: typed text and
// editing keys for text fields, and wheel notches for scroll views.
//
// With SDL's event loop running (the window platform), the UI fills this queue itself from
// an SDL event watch: SDL_TEXTINPUT text, SDLK_BACKSPACE, SDLK_RETURN/SDLK_KP_ENTER and
// SDL_MOUSEWHEEL; the platform needn't do anything. While a field has the focus SDL text
// input is switched on (so phones show their keyboard) and off again afterwards, unless it
// was on already. Headless runs and tests push into the queue directly. The UI system
// drains the queue once a frame, in its pointer phase; text with no field focused is dropped.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class EditKey { Backspace, Enter };

struct UiInputEvent {
    enum class Kind { Text, Key, Wheel };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Text
    EditKey key = EditKey::Backspace;
    float wheel = 0;   // notches, positive away from the player (scroll up)
};

class UiInput {
public:
    static void PushText(std::string_view utf8);
    static void PushKey(EditKey key);
    static void PushWheel(float notches);

    // A text field has the focus: the platform should deliver text input.
    static bool WantsTextInput();

    // For the UI system: the queued events, oldest first; the queue is left empty.
    static void Drain(std::vector<UiInputEvent>& out);
    static void Clear();
    // Installs the SDL event watch once SDL's events are up (again after SDL restarts).
    static void WatchSdlEvents();
    // A field took or lost the focus.
    static void FocusChanged(bool focused);
};

}  // namespace engine
