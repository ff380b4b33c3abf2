/*
 * Operates UI controls the way a player would, by pressing, dragging, typing and turning the
 * wheel, and checks the values, events and looks that result. Each test builds a small canvas,
 * places controls at canvas coordinates and feeds input through the helpers inherited from the
 * test kit; queued text, keys and wheel turns take effect at the next Step. Listeners record
 * events into local lists, which lets the tests check their order as well as their number. Px
 * turns the canvas coordinates into screen points, so the same numbers serve at different screen
 * sizes.
 */
#include <SDL.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UI.h"

using namespace engine;
using uitest::UiTest;

namespace {

class UiControls : public UiTest {
protected:
    // The position is the button's centre within its parent. The listener keeps the counter's
    // pointer, so the counter must live as long as the button can be clicked.
    Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, int* clicks) {
        GameObject* o = MakeImage(parent, name, x, y, 200, 80);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(UiControls, AButtonClicksOnPressAndReleaseOverItWhileInteractable) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton(canvas, "StartButton", 960, 540, &clicks);
    Tap(button->gameObject().GetComponent<RectTransform>()->ScreenCenter().value());
    EXPECT_EQ(clicks, 1);

    // Pressed and held: the image shows the pressed tint; let go elsewhere: no click.
    Press(Px(960, 540));
    // The tint fades over time, so several frames pass before the colour is compared with the
    // exact pressed colour. The same wait is needed after the release and after disabling.
    Step(10);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(button->GetComponent<Image>()->crossFadeColor(), button->pressedColor);
    MoveTo(Px(100, 100));
    // A click needs press and release over the same control, so letting go at (100, 100) only ends
    // the pressed state.
    Release(Px(100, 100));
    EXPECT_EQ(clicks, 1);
    Step(10);
    EXPECT_EQ(button->GetComponent<Image>()->crossFadeColor(), button->normalColor);

    // Off by its own flag or by a group above: no click, the disabled tint.
    button->interactable = false;
    Tap(Px(960, 540));
    Step(10);
    EXPECT_EQ(button->GetComponent<Image>()->crossFadeColor(), button->disabledColor);
    button->interactable = true;
    // A group on the canvas applies to the controls below it, although the button's own flag is on
    // again. The count checked next covers both this tap and the one made with the flag off.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap(Px(960, 540));
    EXPECT_EQ(clicks, 1);
    canvas->GetComponent<CanvasGroup>()->interactable = true;
    Tap(Px(960, 540));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiControls, TogglesInAGroupKeepExactlyOneOn) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = MakeImage(canvas, "Lang" + std::to_string(i), 300.f + 300 * i, 500, 200, 80);
        GameObject* check = MakeImage(o, "Check", 100, 40, 40, 40);
        auto* t = o->AddComponent<Toggle>();
        // The check mark is faded rather than switched off: alpha is 1 while the toggle is on and
        // 0 while it is off.
        t->graphic = Handle<Graphic>(check->GetComponent<Image>());
        t->SetGroup(group);
        // Records "1+" or "0-" so that one list shows which toggle changed, which way and in what
        // order. The index is captured by value because the loop variable is gone when the
        // listener runs.
        t->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Step();  // the group starts with none on: the first is switched on
    EXPECT_EQ(events, (std::vector<std::string>{"0+"}));
    events.clear();

    Tap(Px(600, 500));
    // The old toggle reports off before the new one reports on, and nothing else fires. Setting
    // the value by code gives the same sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_EQ(toggles[0]->graphic->crossFadeColor().a, 0);
    EXPECT_EQ(toggles[1]->graphic->crossFadeColor().a, 1);
    events.clear();
    Tap(Px(600, 500));  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_TRUE(events.empty());
    toggles[2]->SetIsOn(true);  // by code, too
    EXPECT_EQ(events, (std::vector<std::string>{"1-", "2+"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);

    // A toggle on its own flips both ways.
    GameObject* lone = MakeImage(canvas, "Music", 900, 900, 200, 80);
    auto* solo = lone->AddComponent<Toggle>();
    Tap(Px(900, 900));
    EXPECT_TRUE(solo->isOn);
    Tap(Px(900, 900));
    EXPECT_FALSE(solo->isOn);
}

TEST_F(UiControls, DraggingASliderMovesItsValueAndHandleAndFiresTheEvent) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* root = MakeImage(canvas, "MusicSlider", 960, 540, 600, 40);  // x 660..1260
    GameObject* area = world.CreateObject("Handle Slide Area", &root->transform());
    // Stretched over the whole slider so that the handle's centre can travel the full width, from
    // 660 to 1260.
    area->AddComponent<RectTransform>()->StretchToParent();
    GameObject* handle = world.CreateObject("Handle", &area->transform());
    auto* handleRt = handle->AddComponent<RectTransform>();
    handleRt->sizeDelta = {40, 40};
    handle->AddComponent<Image>();
    auto* slider = root->AddComponent<Slider>();
    slider->handleRect = Handle<RectTransform>(handleRt);
    slider->minValue = 0.1f;
    slider->maxValue = 1;
    // Sets the start without an event; the listener below is meant to see only changes made by
    // dragging.
    slider->SetValueWithoutNotify(0.75f);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });

    // The second size is two thirds of the first. The slider must give the same values at both,
    // which fails if screen pixels and canvas units are mixed up.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(h);
        Screen::width = w;
        Screen::height = h;
        seen.clear();
        // Press at the left quarter: the value jumps there; drag to the right end and past it.
        Drag(Px(660 + 150, 540), Px(1400, 540));
        ASSERT_FALSE(seen.empty());
        // The press is at 150 of 600, a quarter of the way, so the first event carries 0.1 + 0.9 x
        // 0.25 = 0.325. The drag ends 140 beyond the right end, where both value and handle stop.
        EXPECT_NEAR(seen.front(), 0.1f + 0.9f * 0.25f, 1e-3f);
        EXPECT_FLOAT_EQ(slider->value, 1);
        EXPECT_FLOAT_EQ(seen.back(), 1);
        EXPECT_NEAR(handleRt->ScreenCenter()->x, Px(1260, 0).x, 0.5f);
        // Grabbing the handle doesn't make it jump; dragging left by 300 halves the range.
        seen.clear();
        // The handle is 40 wide and centred on 1260, so 1255 lies on it. The grab offset of 5 is
        // kept and 300 to the left puts the centre at 960, the middle: 0.1 + 0.9 x 0.5 = 0.55.
        Drag(Px(1255, 540), Px(955, 540));
        EXPECT_NEAR(slider->value, 0.1f + 0.9f * 0.5f, 2e-2f);
        // Moves the handle away from the right end, so the next round again starts with a press on
        // the bare track.
        slider->SetValueWithoutNotify(0.75f);
    }
    // Whole numbers round; a non-interactable slider ignores the finger.
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // 190 of 600 on a range of 0 to 10 is about 3.17, which rounds to 3. The tap at 1200 would
    // give 9 if the slider still reacted.
    Tap(Px(660 + 190, 540));
    EXPECT_FLOAT_EQ(slider->value, 3);
    slider->interactable = false;
    Tap(Px(1200, 540));
    EXPECT_FLOAT_EQ(slider->value, 3);
}

TEST_F(UiControls, AnInputFieldTakesTypedTextWithinItsLimitAndMasksPasswords) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* fieldObject = MakeImage(canvas, "passcodeField", 960, 540, 400, 80);
    GameObject* shown = MakeRect(fieldObject, "Text", 200, 40, 380, 70);
    auto* text = shown->AddComponent<Text>();
    GameObject* hint = MakeRect(fieldObject, "Placeholder", 200, 40, 380, 70);
    auto* hintText = hint->AddComponent<Text>();
    hintText->text = "Passcode";
    auto* field = fieldObject->AddComponent<InputField>();
    field->textComponent = Handle<Text>(text);
    field->placeholder = Handle<Graphic>(hintText);
    field->contentType = InputField::ContentType::Password;
    field->characterLimit = 6;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Step();
    EXPECT_TRUE(hintText->enabled());

    // Text is delivered to whichever field has the focus at the next step. It is not saved up for
    // a field focused later.
    UiInput::PushText("12");  // nobody has the focus: dropped
    Step();
    EXPECT_EQ(field->text, "");

    Tap(fieldObject);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(UiInput::WantsTextInput());
    UiInput::PushText("12");
    // Six characters remain once the tab is dropped, but only four fit after "12", so the field
    // ends at "123456". Each pushed piece gives one change event, although both are handled in the
    // same step.
    UiInput::PushText("34\t5678");  // the tab is no text; the limit stops at six
    Step();
    EXPECT_EQ(field->text, "123456");
    EXPECT_EQ(field->DisplayText(), "******");
    // Only the first six characters are compared because a caret may follow them while the field
    // is being edited.
    EXPECT_EQ(text->text.substr(0, 6), "******");
    EXPECT_FALSE(hintText->enabled());
    UiInput::PushKey(EditKey::Backspace);
    // The field holds five characters, so this one is the sixth and fits although it makes seven
    // bytes: the limit counts characters. The backspace after it must take both bytes, or half a
    // character would stay behind.
    UiInput::PushText("\xC3\xA9");  // one character of two bytes
    UiInput::PushKey(EditKey::Backspace);
    Step();
    EXPECT_EQ(field->text, "12345");
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123456", "12345", "12345\xC3\xA9", "12345"}));
    UiInput::PushKey(EditKey::Enter);
    Step();
    EXPECT_EQ(ends, (std::vector<std::string>{"12345"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(text->text, "*****");  // no caret once the edit ended

    // A standard field shows its text; text set by code is kept whole past the limit.
    field->contentType = InputField::ContentType::Standard;
    // The text is 24 characters long against a limit of 6, which applies to typing only. Its
    // markup also has to reach the text component unchanged.
    field->SetText("<color=red>Error</color>");
    Step();
    EXPECT_EQ(text->text, "<color=red>Error</color>");

    // A press elsewhere ends the edit too.
    Tap(fieldObject);
    Tap(Px(100, 100));
    EXPECT_FALSE(field->isFocused());
    // One end came from Enter and one from the press elsewhere; setting the text by code added
    // none.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(UiControls, TypingReachesTheFocusedFieldStraightFromSdlEvents) {
    // The event queue has to be running before events can be pushed. It is shut down again at the
    // end, after a flush that drops whatever is left in it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeImage(canvas, "Name", 960, 540, 400, 80);
    auto* field = o->AddComponent<InputField>();
    Tap(o);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the size of that array.
    SDL_strlcpy(e.text.text, "Hé", sizeof e.text.text);
    SDL_PushEvent(&e);
    // Clears the text out of the event before it is reused as a key press, since the event is a
    // union and both kinds share the same bytes.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    // One step handles the three events in the order they were pushed: two letters arrive, the
    // backspace removes the accented one whole, and return ends the edit.
    Step();
    EXPECT_EQ(field->text, "H");
    EXPECT_FALSE(field->isFocused());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(UiControls, AScrollViewMovesItsContentByDragAndWheelWithinBounds) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeImage(canvas, "Credits", 960, 540, 600, 400);  // y 340..740
    view->AddComponent<RectMask>();
    GameObject* content = world.CreateObject("Content", &view->transform());
    auto* contentRt = content->AddComponent<RectTransform>();
    // The content hangs from the top edge of the view and is as wide as the view. Its anchored y
    // is therefore 0 at the top and grows as the content is pushed up, to at most 1400 - 400 =
    // 1000.
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    contentRt->pivot = {0.5f, 1};
    contentRt->sizeDelta = {0, 1400};
    GameObject* last = MakeImage(content, "LastLine", 300, 50, 500, 60);  // near the content's bottom
    MakeImage(content, "Hidden", 300, 960, 500, 60);  // on screen at y 270..330, below the view
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Handle<RectTransform>(contentRt);
    Step();
    // The normalized position runs the other way from the anchored one: 1 is the top and 0 the
    // bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(UI::RaycastTop(Px(960, 300)), nullptr);  // outside the view: masked

    // The content follows the pointer one to one, so a drag of 300 upwards moves it by 300.
    Drag(Px(960, 400), Px(960, 700));  // push the content up by 300
    EXPECT_NEAR(contentRt->anchoredPosition.y, 300, 1);
    Drag(Px(960, 360), Px(960, 730), 3);
    Drag(Px(960, 360), Px(960, 730), 3);
    Drag(Px(960, 360), Px(960, 730), 3);  // far past the end: stops at the bottom
    // The three drags ask for 370 each, which would make 1410 with the first 300. The position is
    // held at 1000, and the last line, 50 above the content's bottom, now lies around y 390.
    EXPECT_NEAR(contentRt->anchoredPosition.y, 1000, 1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
    EXPECT_EQ(UI::RaycastTop(Px(960, 400)), last);

    // The wheel acts on the view under the pointer, so the pointer is placed over it first.
    MoveTo(Px(960, 540));
    UiInput::PushWheel(2);  // up: back towards the top
    Step();
    EXPECT_NEAR(contentRt->anchoredPosition.y, 1000 - 2 * scroll->scrollSensitivity, 1);
    // A turn far larger than the distance left must stop at 0 instead of pulling the content below
    // its top position.
    UiInput::PushWheel(100);
    Step();
    EXPECT_NEAR(contentRt->anchoredPosition.y, 0, 1);
}

}  // namespace
