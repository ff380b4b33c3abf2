#pragma once
// A one-line text field. Pressing it gives it the focus; typed text (UiInput) goes to the
// focused field, Backspace removes the last character, Enter or a press elsewhere ends the
// edit (onEndEdit). The field shows its text through textComponent (stars for passwords,
// a blinking caret while focused) and shows the placeholder while it is empty.
// characterLimit bounds what the player types; text set by code is kept whole.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine {

class InputField : public Selectable {
public:
    enum class ContentType { Standard, Password };

    std::string text;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters the player may type; 0 = no limit
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void Start() override;
    void OnDisable() override;
    void Update() override;

    void SetText(const std::string& value);  // runs onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit when focused

    // What textComponent shows (without the caret).
    std::string DisplayText() const;

    // From the UI system while focused.
    void Type(std::string_view utf8);
    void Press(EditKey key);

    void OnPointerDown(PointerEventData& eventData) override;

private:
    friend class UiSystem;
    void EndEdit();  // the focus moved away
    void Refresh();
    bool caretVisible_ = false;
};

}  // namespace engine
