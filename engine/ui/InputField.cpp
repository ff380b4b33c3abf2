/*
 * Edits one line of UTF-8 text and mirrors it into a text component and a placeholder. The focus
 * is held by UiSystem, not by the field: activating and deactivating change it there, and
 * isFocused reads it back. Typing, Backspace and SetText change the text, call Refresh and only
 * then run onValueChanged, so listeners find the display already up to date.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/text/Unicode.h"
#include "engine/ui/SelectableFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Register<InputField> gReg("InputField");
const bool kEnum = RegisterEnum<InputField::ContentType>({{"Standard", 0}, {"Password", 1}});
const auto& kReg = SelectableFields(gReg)
                       .Field("text", &InputField::text)
                       .Field("textComponent", &InputField::textComponent)
                       .Field("placeholder", &InputField::placeholder)
                       .Field("contentType", &InputField::contentType)
                       .Field("characterLimit", &InputField::characterLimit)
                       .Field("onValueChanged", &InputField::onValueChanged)
                       .Field("onEndEdit", &InputField::onEndEdit)
                       .Handler("SetText", &InputField::SetText)
                       .Handler("ActivateInputField", &InputField::ActivateInputField)
                       .Handler("DeactivateInputField", &InputField::DeactivateInputField);

constexpr double kCaretBlinkSeconds = 0.53;

size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx): the two bytes C3 A9 count as one character.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::Start() { Refresh(); }

void InputField::OnDisable() {
    // Gives up the focus before the base class shuts down, so a disabled field doesn't go on
    // holding it.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    // A full cycle is 1.06 s with the caret shown in the first half: at 1.3 s the remainder is
    // 0.24, so it shows. Refresh runs only when this flips, not every frame.
    const bool caret = isFocused() && std::fmod(Time::unscaledTime, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (caret != caretVisible_) {
        caretVisible_ = caret;
        Refresh();
    }
}

void InputField::SetText(const std::string& value) {
    // Also ends the recursion when a listener sets the same text again.
    if (value == text) return;
    text = value;
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    Refresh();
}

bool InputField::isFocused() const { return UiSystem::Instance().focused() == this; }

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UiSystem::Instance().SetFocused(this);
    caretVisible_ = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (isFocused()) UiSystem::Instance().SetFocused(nullptr);
}

void InputField::EndEdit() {
    caretVisible_ = false;
    Refresh();
    onEndEdit.Invoke(text);
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password) return std::string(CodepointCount(text), '*');
    return text;
}

void InputField::Type(std::string_view utf8) {
    if (!IsInteractable()) return;
    const std::string before = text;
    size_t count = CodepointCount(text);
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters are keys, not text
        // Text set by code may already exceed the limit; it stays whole, but nothing more can be
        // typed. With a limit of 5 and 4 characters present, typing "ab" adds only the "a".
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        AppendUtf8(text, cp);
        ++count;
    }
    // Input made up only of control characters, or typed into a full field, raises no event.
    if (text == before) return;
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::Press(EditKey key) {
    if (!IsInteractable()) return;
    switch (key) {
        case EditKey::Backspace: {
            if (text.empty()) return;
            // Steps back over continuation bytes to the lead byte, so a whole code point goes: for
            // 61 C3 A9, end moves from 2 to 1 and 61 remains.
            size_t end = text.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
            text.erase(end);
            Refresh();
            onValueChanged.Invoke(text);
            break;
        }
        case EditKey::Enter: DeactivateInputField(); break;
    }
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void InputField::Refresh() {
    if (Text* shown = textComponent.Get()) {
        std::string display = DisplayText();
        // The caret is added to the displayed copy only, never to text, so listeners don't receive
        // it.
        if (caretVisible_) display += '|';
        if (shown->text != display) shown->text = std::move(display);
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool show = text.empty();
        if (hint->enabled() != show) hint->SetEnabled(show);
    }
}

}  // namespace engine
