/*
 * Drives small UI and utility components by calling their methods directly on objects built in
 * code, then lets the fixture's frames and seconds carry the fades forward. The press tests
 * compare a colour part-way through and at the end of a fade between the object's own colour and
 * the press colour. The relay test registers a component of its own, so that a call made by name
 * has a target whose calls can be counted. The last test covers a relay that finds nobody to pass
 * its call to.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/Armature_Color.h"
#include "game/ui/LevelUIController.h"
#include "game/ui/UI_OriginalBlackGround.h"
#include "game/ui/UI_PressFeedback.h"
#include "game/utility/HandlerCall.h"

namespace {

using Amberlane::UI::UI_OriginalBlackGround;
using Amberlane::UI::UI_PressFeedback;

class UiComponentsTest : public gametest::GameTest {};

TEST_F(UiComponentsTest, PressDarkensOverAThirdOfASecondAndReleaseReturnsFromWhereItIs) {
    auto* object = engine::World::Instance().CreateObject("Painting");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    // Three different channels, so that the release can be seen to restore this very colour and
    // not plain white.
    sprite->color = {1, 0.9f, 0.8f, 1};
    auto* feedback = object->AddComponent<UI_PressFeedback>();
    int downs = 0, ups = 0;
    feedback->onPressDown.AddListener([&] { ++downs; });
    feedback->onPressUp.AddListener([&] { ++ups; });
    Frames(1);

    feedback->OnPressDown();
    EXPECT_EQ(downs, 1);
    // A little under half of the third of a second a press takes, so red has to lie strictly
    // between 1 and 200/255, about 0.784.
    Seconds(0.15f);
    const float halfway = sprite->color.r;
    EXPECT_LT(halfway, 1.f);
    EXPECT_GT(halfway, 200.f / 255.f);
    feedback->OnPressUp();  // released mid-press
    EXPECT_EQ(ups, 1);
    Frames(1);
    EXPECT_GT(sprite->color.r, halfway - 0.02f);  // no jump down to the press colour first
    // Longer than the whole fade, so exact values can be expected: red back at 1 and blue at its
    // own 0.8.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.8f);

    feedback->OnPressDown();
    Seconds(0.4f);
    EXPECT_NEAR(sprite->color.r, 200.f / 255.f, 1e-4);
}

// Something that answers a relayed call by its registered names.
struct RelayTarget : engine::Component {
    int calls = 0;
    void OnLoadScene() { ++calls; }
};
// Runs during static initialisation, before any test. The calls below find the type and its method
// by these two strings, so they must be changed together.
const auto kReg = engine::Register<RelayTarget>("ShellTestRelayTarget").Handler("OnLoadScene", &RelayTarget::OnLoadScene);

TEST_F(UiComponentsTest, HandlerCallsReachOnlyTheNamedComponentsNoArgumentHandler) {
    auto* object = engine::World::Instance().CreateObject("Target");
    auto* target = object->AddComponent<RelayTarget>();
    EXPECT_TRUE(Amberlane::Utility::CallHandler(object, "ShellTestRelayTarget", "OnLoadScene"));
    // Each refused call spoils one part of the working call: the handler's name, the component's
    // name, then the object itself.
    EXPECT_FALSE(Amberlane::Utility::CallHandler(object, "ShellTestRelayTarget", "Missing"));
    EXPECT_FALSE(Amberlane::Utility::CallHandler(object, "SpriteRenderer", "OnLoadScene"));
    EXPECT_FALSE(Amberlane::Utility::CallHandler(nullptr, "ShellTestRelayTarget", "OnLoadScene"));
    EXPECT_FALSE(Amberlane::Utility::CallHandlerOnNamed("ShellTestRelayTarget", "OnLoadScene"));  // no such object
    object->SetName("ShellTestRelayTarget");
    EXPECT_TRUE(Amberlane::Utility::CallHandlerOnNamed("ShellTestRelayTarget", "OnLoadScene"));
    // One call on the object directly and one after the renaming; a refused call that still ran
    // the handler would raise the count.
    EXPECT_EQ(target->calls, 2);
}

TEST_F(UiComponentsTest, ArmaturePressTintsTheSkeletonsColourComponent) {
    auto* object = engine::World::Instance().CreateObject("Creature");
    auto* tint = object->AddComponent<Amberlane::Function::Armature_Color>();
    auto* feedback = object->AddComponent<UI_PressFeedback>();
    // Chosen before the first frame runs. It sends the tint to Armature_Color; this object has no
    // sprite to colour.
    feedback->type = UI_PressFeedback::UiType::Armature;
    Frames(1);
    feedback->OnPressDown();
    Seconds(0.4f);
    EXPECT_NEAR(tint->color.g, 200.f / 255.f, 1e-4);
    feedback->OnPressUp();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(tint->color.g, 1.f);
}

TEST_F(UiComponentsTest, BlackGroundRelayWithoutALevelUiSaysSo) {
    // The world gets no LevelUIController here, so the call has to end in a log line and not in
    // following a null pointer.
    auto* relay = engine::World::Instance().CreateObject("BlackScreen")->AddComponent<UI_OriginalBlackGround>();
    relay->OnLoadScene();
    EXPECT_TRUE(engine::EngineLog::Contains("[UI_OriginalBlackGround] No LevelUIController"));
}

}  // namespace
