// The back button of a secondary scene: one press loads its target once; later presses and
// presses while a panel is open do nothing.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/function/BackButtonController.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIManager.h"

namespace {

using Amberlane::Function::BackButtonController;
using engine::World;

// Presses the back button by its click handler and by the Escape key, and checks when its scene
// gets loaded. The fixture writes two small scenes, starts in Gallery and counts loads of Target
// through a sceneLoaded listener. This panel agrees to every Show and Hide, so the UIManager can
// open it and the back key can close it.
struct Panel : Amberlane::UI::UIBehaviour {
    bool Show() override { return true; }
    bool Hide() override { return true; }
};

class BackButtonControllerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseSceneFolder();
        // The button refers to its own object by name for both the collider and the LoadScene
        // component, so all three components must stay on BackButton.
        AddScene("Gallery", R"({ "objects": [
            { "name": "SceneController", "components": [ { "type": "SceneController" } ] },
            { "name": "UIManager", "components": [ { "type": "UIManager" } ] },
            { "name": "BackButton", "components": [
                { "type": "BoxCollider2D" },
                { "type": "LoadScene", "loadSceneName": "Target" },
                { "type": "BackButtonController", "backCollider": "BackButton", "loadScene": "BackButton" } ] } ] })");
        AddScene("Target", R"({ "objects": [ { "name": "Arrived", "components": [] } ] })");
        World::Instance().SetBuildList({"Gallery", "Target"});
        ASSERT_TRUE(World::Instance().LoadSceneNow("Gallery"));
        // Adds 1 for Target and 0 for other scenes. The lambda holds this fixture's address, so
        // TearDown has to remove it before the fixture is destroyed.
        token = World::Instance().sceneLoaded.AddListener([this](const std::string& name) { loads += name == "Target"; });
        Frames(1);
        back = World::Instance().Find("BackButton")->GetComponent<BackButtonController>();
    }
    void TearDown() override {
        World::Instance().sceneLoaded.RemoveListener(token);
        GameTest::TearDown();
    }
    // Sends a full press, down in one frame and up in the next, so a second call counts as a new
    // press and not as a held key.
    void BackKey() {
        engine::InputEvent key;
        key.kind = engine::InputEvent::Kind::KeyDown;
        key.key = engine::Key::Escape;
        engine::Input::Push(key);
        Frames(1);
        key.kind = engine::InputEvent::Kind::KeyUp;
        engine::Input::Push(key);
        Frames(1);
    }
    BackButtonController* back = nullptr;
    engine::ListenerToken token = 0;
    int loads = 0;
};

TEST_F(BackButtonControllerTest, PressedTwiceItLoadsItsSceneOnce) {
    ASSERT_NE(back, nullptr);
    engine::Collider2D* collider = back->backCollider.Get();
    ASSERT_NE(collider, nullptr);
    back->OnLoadSceneClick();
    // Checked without stepping a frame: the first press must lock the button at once, or a second
    // one in the same frame could get through.
    EXPECT_TRUE(back->isTrigger);
    EXPECT_FALSE(collider->enabled());
    back->OnLoadSceneClick();
    BackKey();
    Seconds(1);
    EXPECT_EQ(Active(), "Target");
    EXPECT_EQ(loads, 1);
    // The log counts requests made to the scene controller, so a repeated request is caught even
    // if it led to no second load.
    EXPECT_EQ(engine::EngineLog::CountContaining("[SceneController] Load scene: Target"), 1);
}

TEST_F(BackButtonControllerTest, WhileAPanelIsOpenTheBackKeyIsThePanelsOnly) {
    auto* panel = World::Instance().CreateObject("Panel")->AddComponent<Panel>();
    Amberlane::UI::UIManager::Instance()->ShowUI(*panel);
    EXPECT_FALSE(back->CanBack());
    BackKey();  // closes the panel, at the end of the frame
    // The press that closed the panel must not also trigger the button, although the button may be
    // used again right after it.
    EXPECT_FALSE(back->isTrigger);
    EXPECT_TRUE(back->CanBack());
    // Leaves time for a load started by mistake to finish and show up as a scene change.
    Seconds(1);
    EXPECT_EQ(Active(), "Gallery");
    BackKey();
    Seconds(1);
    EXPECT_EQ(Active(), "Target");
    EXPECT_EQ(loads, 1);
}

}  // namespace
