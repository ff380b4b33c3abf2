#include "UiTestKit.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"

using namespace engine;
using uitest::Journal;
using uitest::PointerLog;
using uitest::UiTest;
using Lines = std::vector<std::string>;

namespace {

class UiPointer : public UiTest {};

TEST_F(UiPointer, TheTopmostTargetTakesThePressAndAClickNeedsUpOnTheSameObject) {
    // Back is drawn first; Front, a later sibling, covers its right half; a canvas with a
    // higher sorting order made earlier still draws above both.
    GameObject* top = MakeCanvas("TopCanvas", 5);
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeImage(canvas, "Back", 500, 500, 400, 200)->AddComponent<PointerLog>();
    MakeImage(canvas, "Front", 650, 500, 200, 200)->AddComponent<PointerLog>();
    MakeImage(top, "Over", 300, 500, 200, 200)->AddComponent<PointerLog>();

    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(h);
        Screen::width = w;
        Screen::height = h;
        Journal().clear();
        Tap(Px(700, 500));
        EXPECT_EQ(Journal(), (Lines{"Front.Enter", "Front.Down", "Front.Up", "Front.Click"}));
        Journal().clear();
        Tap(Px(450, 500));  // Back only
        EXPECT_EQ(Journal(), (Lines{"Front.Exit", "Back.Enter", "Back.Down", "Back.Up", "Back.Click"}));
        Journal().clear();
        Tap(Px(380, 500));  // Over and Back overlap: the higher canvas wins
        EXPECT_EQ(Journal(), (Lines{"Back.Exit", "Over.Enter", "Over.Down", "Over.Up", "Over.Click"}));
        MoveTo(Px(50, 50));  // nowhere
        Journal().clear();

        // Down on Front, up on Back: up goes to the pressed object, no click anywhere.
        Press(Px(700, 500));
        MoveTo(Px(450, 500));
        Release(Px(450, 500));
        EXPECT_EQ(Journal(), (Lines{"Front.Enter", "Front.Down", "Front.Exit", "Back.Enter", "Front.Up"}));
        MoveTo(Px(50, 50));
    }
}

TEST_F(UiPointer, FingersPressAndLeaveLikeTheMouseButDontHover) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Left", 400, 500, 300, 300)->AddComponent<PointerLog>();
    MakeImage(canvas, "Right", 1400, 500, 300, 300)->AddComponent<PointerLog>();
    auto touch = [&](InputEvent::Kind kind, int finger, Vec2 at) {
        Input::Push({kind, at, finger});
    };
    // Two fingers at once, each on its own button; a tap that begins and ends in one frame.
    touch(InputEvent::Kind::TouchDown, 1, Px(400, 500));
    touch(InputEvent::Kind::TouchDown, 2, Px(1400, 500));
    Step();
    touch(InputEvent::Kind::TouchUp, 1, Px(400, 500));
    Step();
    touch(InputEvent::Kind::TouchUp, 2, Px(1400, 500));
    Step(2);
    touch(InputEvent::Kind::TouchDown, 3, Px(400, 500));
    touch(InputEvent::Kind::TouchUp, 3, Px(400, 500));
    Step(2);
    EXPECT_EQ(Journal(), (Lines{"Left.Enter", "Left.Down", "Right.Enter", "Right.Down", "Left.Up", "Left.Click",
                                "Left.Exit", "Right.Up", "Right.Click", "Right.Exit", "Left.Enter", "Left.Down",
                                "Left.Up", "Left.Click", "Left.Exit"}));
    // A cancelled touch lets go without a click.
    Journal().clear();
    touch(InputEvent::Kind::TouchDown, 4, Px(1400, 500));
    Step();
    touch(InputEvent::Kind::TouchCancel, 4, Px(1400, 500));
    Step(2);
    EXPECT_EQ(Journal(), (Lines{"Right.Enter", "Right.Down", "Right.Up", "Right.Exit"}));
}

TEST_F(UiPointer, EventsBubbleToTheNearestParentWithAHandler) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* card = MakeImage(canvas, "Card", 500, 500, 400, 400);
    card->AddComponent<PointerLog>();
    GameObject* picture = MakeImage(card, "Picture", 100, 100, 100, 100);  // no handler of its own
    ASSERT_NE(picture, nullptr);
    MoveTo(Px(50, 50));
    Journal().clear();
    Tap(Px(400, 400));  // card's lower-left is (300, 300); the picture sits at (350..450)
    EXPECT_EQ(Journal(), (Lines{"Card.Enter", "Card.Down", "Card.Up", "Card.Click"}));
}

TEST_F(UiPointer, GroupsThatDontBlockRaycastsLetThePointerThroughToWhatIsBelow) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Below", 500, 500, 300, 300)->AddComponent<PointerLog>();
    GameObject* panel = MakeRect(canvas, "Panel", 500, 500, 600, 600);
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeImage(panel, "Cover", 300, 300, 600, 600)->AddComponent<PointerLog>();

    Tap(Px(500, 500));
    EXPECT_EQ(Journal(), (Lines{"Cover.Enter", "Cover.Down", "Cover.Up", "Cover.Click"}));
    Journal().clear();
    group->blocksRaycasts = false;
    Tap(Px(500, 500));
    EXPECT_EQ(Journal(), (Lines{"Cover.Exit", "Below.Enter", "Below.Down", "Below.Up", "Below.Click"}));
    // An image that is no raycast target is as good as absent; so is an inactive one.
    group->blocksRaycasts = true;
    panel->GetComponentInChildren<Image>()->raycastTarget = false;
    EXPECT_EQ(UI::RaycastTop(Px(500, 500))->name(), "Below");
    panel->GetComponentInChildren<Image>()->raycastTarget = true;
    panel->SetActive(false);
    EXPECT_EQ(UI::RaycastTop(Px(500, 500))->name(), "Below");
}

TEST_F(UiPointer, WorldInputIsBlockedUnderRaycastTargetsOnly) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* wall = MakeImage(canvas, "Wall", 500, 500, 200, 200, Color::Clear());  // invisible, still blocks
    MakeImage(canvas, "Label", 900, 500, 200, 200)->GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(UI::IsPointerOverBlockingUI(Px(500, 500)));
    EXPECT_FALSE(UI::IsPointerOverBlockingUI(Px(900, 500)));
    EXPECT_FALSE(UI::IsPointerOverBlockingUI(Px(100, 100)));
    wall->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(UI::IsPointerOverBlockingUI(Px(500, 500)));
    wall->GetComponent<CanvasGroup>()->blocksRaycasts = true;

    // A press that began on the UI stays the UI's while the finger wanders onto the world.
    Press(Px(500, 500));
    EXPECT_TRUE(UI::IsPressOnUI(0));
    MoveTo(Px(100, 100));
    EXPECT_TRUE(UI::IsPressOnUI(0));
    Release(Px(100, 100));
    EXPECT_FALSE(UI::IsPressOnUI(0));
    Press(Px(100, 100));
    EXPECT_FALSE(UI::IsPressOnUI(0));
    Release(Px(100, 100));
}

// Counts the world's per-collider presses.
class WorldProbe : public Component {
public:
    int downs = 0;
    void OnMouseDown() override { ++downs; }
};

TEST_F(UiPointer, ACanvasOverTheWorldKeepsPressesFromTheCollidersBeneath) {
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* door = world.CreateObject("Door");
    door->AddComponent<BoxCollider2D>()->size = {4, 4};  // the middle of the screen
    auto* probe = door->AddComponent<WorldProbe>();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeImage(canvas, "Panel", 960, 540, 300, 300, Color::Clear());
    Step();

    Tap(Px(960, 540));
    EXPECT_EQ(probe->downs, 0);
    Tap(Px(960 + 180, 540));  // beside the panel, still on the door
    EXPECT_EQ(probe->downs, 1);
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(Px(960, 540));
    EXPECT_EQ(probe->downs, 2);

    // Interface events reach the world's colliders where no UI covers them.
    door->AddComponent<PointerLog>();
    MoveTo(Px(100, 100));
    Journal().clear();
    Tap(Px(960, 540));
    EXPECT_EQ(Journal(), (Lines{"Door.Enter", "Door.Down", "Door.Up", "Door.Click"}));
    panel->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    Journal().clear();
    Tap(Px(960, 540));
    EXPECT_EQ(Journal(), (Lines{"Door.Exit"}));
}

TEST_F(UiPointer, APressedFingerEntersTheSquaresItSlidesOver) {
    // Press an eye sitting in the first square, slide across the row: each square hears
    // the finger come in and the previous one hears it leave; the eye gets the up.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* squares[3];
    for (int i = 0; i < 3; ++i) {
        squares[i] = MakeImage(canvas, "Square" + std::to_string(i), 300.f + 200 * i, 500, 200, 200);
        squares[i]->AddComponent<PointerLog>();
    }
    MakeImage(squares[0], "Eye", 100, 100, 120, 120)->AddComponent<PointerLog>();
    MoveTo(Px(50, 50));
    Journal().clear();
    Press(Px(300, 500));
    MoveTo(Px(500, 500));
    MoveTo(Px(700, 500));
    Release(Px(700, 500));
    EXPECT_EQ(Journal(), (Lines{"Eye.Enter", "Square0.Enter", "Eye.Down", "Eye.Exit", "Square0.Exit",
                                "Square1.Enter", "Square1.Exit", "Square2.Enter", "Eye.Up"}));
}

}  // namespace
