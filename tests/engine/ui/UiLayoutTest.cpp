/*
 * Checks where elements land on the screen by asking for their rects, without drawing anything.
 * Most cases sit in a table: each builds one element under a new canvas, and a loop compares its
 * rect and centre with the expected values at two screen sizes. The remaining tests cover a screen
 * of another shape, objects outside a canvas, and a canvas inside another.
 */
#include <functional>

#include "UiTestKit.h"

using namespace engine;
using uitest::UiTest;

namespace {

struct LayoutCase {
    const char* name;
    // Builds the case in an emptied world and returns the object to measure, which need not be the
    // only one it makes.
    std::function<GameObject*(UiTest&, GameObject* canvas, World& world)> build;
    Rect expected;  // reference pixels at 1920x1080
};

RectTransform* Rt(GameObject* o) { return o->GetComponent<RectTransform>(); }

// Exposes the anchors and pivot that MakeRect fixes. Anchors are fractions of the parent's rect,
// and size is added to the span between them: with equal anchors it is the whole size, with
// stretched ones a negative size leaves margins. The position is the pivot's offset from the
// anchor.
GameObject* Element(World& world, GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 size, Vec2 pos) {
    GameObject* o = world.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return o;
}

class UiLayout : public UiTest {};

TEST_F(UiLayout, RectsFollowAnchorsPivotsAndScaleWithScreenHeight) {
    const LayoutCase cases[] = {
        {"lower-left corner",
         [](UiTest&, GameObject* c, World& w) { return Element(w, c, "E", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {50, 40}); },
         {50, 40, 200, 100}},
        {"upper-right corner, pivot at its own corner",
         [](UiTest&, GameObject* c, World& w) {
             // The pivot lands at (1920 - 20, 1080 - 20) = (1900, 1060); taking off the size gives
             // (1600, 980).
             return Element(w, c, "E", {1, 1}, {1, 1}, {1, 1}, {300, 80}, {-20, -20});
         },
         {1600, 980, 300, 80}},
        {"stretched with margins",
         [](UiTest&, GameObject* c, World& w) {
             // The size is 1920 - 100 by 1080 - 60, and the centred pivot splits what is missing
             // into margins of 50 and 30 on each side.
             return Element(w, c, "E", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -60}, {0, 0});
         },
         {50, 30, 1820, 1020}},
        {"child at the top of a centred panel",
         [](UiTest&, GameObject* c, World& w) {
             // The panel covers x 560..1360 and y 340..740. The child's top centre hangs 10 below
             // (960, 740), so its lower left is (860, 680).
             GameObject* panel = Element(w, c, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400}, {0, 0});
             return Element(w, panel, "E", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 50}, {0, -10});
         },
         {860, 680, 200, 50}},
        {"panel scaled 2x scales its child about the panel's pivot",
         [](UiTest&, GameObject* c, World& w) {
             GameObject* panel = Element(w, c, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400}, {0, 0});
             // Distances from the panel's pivot at (960, 540) double: the unscaled corner (860,
             // 680) is 100 left and 140 up, so it moves to (760, 820).
             panel->transform().SetLocalScale({2, 2, 1});
             return Element(w, panel, "E", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 50}, {0, -10});
         },
         {760, 820, 400, 100}},
        {"transform's local position moves it (tweens)",
         [](UiTest&, GameObject* c, World& w) {
             GameObject* e = Element(w, c, "E", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 0});
             // The local position adds to the anchored one and doesn't replace it: the centre is x
             // 960 + 10 + 100 = 1070, y 540 - 50 = 490, which puts the corner at (1020, 440).
             e->transform().SetLocalPosition({100, -50, 0});
             return e;
         },
         {1020, 440, 100, 100}},
        {"object without a rect covers its parent",
         [](UiTest&, GameObject* c, World& w) {
             GameObject* panel = Element(w, c, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
             return w.CreateObject("Plain", &panel->transform());
         },
         {100, 100, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the previous case's objects, so the canvas must be made after it.
        world.Reset();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* e = c.build(*this, canvas, world);
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            Screen::width = w;
            Screen::height = h;
            // Only the height sets the scale: at 720 it is 2/3, so a rect 200 wide at x 50 becomes
            // 133.33 wide at 33.33.
            const float s = h / 1080.f;
            // Asked for again at each size, after the screen has changed.
            auto node = UiNodeOf(*e);
            ASSERT_TRUE(node.has_value());
            const Rect r = node->ScreenRect();
            EXPECT_NEAR(r.x, c.expected.x * s, 0.01f);
            EXPECT_NEAR(r.y, c.expected.y * s, 0.01f);
            EXPECT_NEAR(r.w, c.expected.w * s, 0.01f);
            EXPECT_NEAR(r.h, c.expected.h * s, 0.01f);
            // Scripts and tests find it at its centre.
            auto at = ScreenPointOf(*e);
            ASSERT_TRUE(at.has_value());
            EXPECT_NEAR(at->x, (c.expected.x + c.expected.w / 2) * s, 0.01f);
            EXPECT_NEAR(at->y, (c.expected.y + c.expected.h / 2) * s, 0.01f);
        }
    }
}

TEST_F(UiLayout, AWiderScreenWidensTheCanvasSoEdgeAnchoredElementsStayAtTheEdges) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* e = Element(world, canvas, "Close", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    Screen::width = 2560;
    Screen::height = 1080;
    auto r = Rt(e)->ScreenRect();
    ASSERT_TRUE(r.has_value());
    // The height is still 1080, so the scale stays 1 and only the canvas grows wider. The right
    // edge is 10 in from 2560, and the left one 100 further in.
    EXPECT_FLOAT_EQ(r->x, 2560 - 110);
    EXPECT_FLOAT_EQ(r->y, 1080 - 110);
    EXPECT_FLOAT_EQ(Rt(e)->Size().x, 100);
}

TEST_F(UiLayout, OnlyObjectsUnderACanvasHaveAScreenRect) {
    GameObject* loose = world.CreateObject("Loose");
    loose->AddComponent<RectTransform>();
    EXPECT_FALSE(loose->GetComponent<RectTransform>()->ScreenRect().has_value());
    // A canvas inside another is laid out as an element of the outer one.
    GameObject* outer = MakeCanvas("Outer");
    GameObject* inner = Element(world, outer, "Inner", {0, 0}, {0, 0}, {0, 0}, {300, 200}, {10, 20});
    inner->AddComponent<Canvas>();
    // Stretched over its parent, the child shows the inner canvas's rect: x 10 and width 300, not
    // the whole screen.
    GameObject* child = Element(world, inner, "Child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto r = Rt(child)->ScreenRect();
    ASSERT_TRUE(r.has_value());
    EXPECT_FLOAT_EQ(r->x, 10);
    EXPECT_FLOAT_EQ(r->w, 300);
}

}  // namespace
