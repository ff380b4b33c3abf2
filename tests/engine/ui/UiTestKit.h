/*
 * Gives UI tests a clean engine, short calls for building canvases, and a simulated finger. The
 * world, input and screen size are global, so the fixture resets them before and after each test.
 * Press, MoveTo and Release each queue one mouse event and step one frame, so its effects can be
 * checked on return. PointerLog components write what they hear into one shared journal, whose
 * order the tests compare.
 */
#pragma once
// Builds small canvases in code and drives them through the real input path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/ScreenLocator.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace uitest {

// Returned by reference, so a test can clear it between two gestures and compare only what
// follows.
std::vector<std::string>& Journal();

// Writes "name.Down", "name.Up", "name.Enter", "name.Exit", "name.Click" to the journal.
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("Up"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("Exit"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("Click"); }

private:
    void Note(const char* what) { Journal().push_back(gameObject().name() + "." + what); }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::UiInput::Clear();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        Journal().clear();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
    }

    engine::World& world = engine::World::Instance();

    // Each frame is a fixed 1/60 second, so results don't depend on how fast the test runs.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.f / 60.f);
    }

    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* o = world.CreateObject(name);
        o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A fixed-size element centred on (x, y) reference pixels from the parent's lower left.
    engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                                 float h) {
        engine::GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With both anchors at the parent's lower left, sizeDelta is the full size and the
        // position counts from that corner. A 200x100 rect at (500, 500) covers x 400..600 and y
        // 450..550.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {w, h};
        rt->anchoredPosition = {x, y};
        return o;
    }
    engine::GameObject* MakeImage(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                                  float h, engine::Color color = engine::Color::White()) {
        engine::GameObject* o = MakeRect(parent, name, x, y, w, h);
        o->AddComponent<engine::Image>()->color = color;
        return o;
    }

    // Screen pixels of a reference point (origin lower left).
    static engine::Vec2 Px(float x, float y) {
        // Reads the height at the time of the call, so set the screen size first. At 720, (300,
        // 300) becomes (200, 200).
        const float s = engine::Screen::height / 1080.f;
        return {x * s, y * s};
    }

    // The player's finger, through engine::Input.
    void Press(engine::Vec2 at) {
        engine::Input::Push({engine::InputEvent::Kind::MouseDown, at, 0});
        Step();
    }
    void MoveTo(engine::Vec2 at) {
        engine::Input::Push({engine::InputEvent::Kind::MouseMove, at, 0});
        Step();
    }
    void Release(engine::Vec2 at) {
        engine::Input::Push({engine::InputEvent::Kind::MouseUp, at, 0});
        Step();
    }
    // Down and up fall in separate frames, so the press is handled before the release arrives.
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    void Tap(engine::GameObject* object) {
        auto at = engine::ScreenPointOf(*object);
        // A failed ASSERT leaves only this helper; the calling test goes on without the tap.
        ASSERT_TRUE(at.has_value()) << object->name();
        Tap(*at);
    }
    // Press, move in steps, release.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
        Press(from);
        // Starts at 1 because the press is already at the first point. Five steps stop at 20, 40,
        // 60, 80 and 100 percent, so the release happens where the pointer already is.
        for (int i = 1; i <= steps; ++i) MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
        Release(to);
    }
};

}  // namespace uitest
