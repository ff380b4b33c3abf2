#pragma once
// The canvas system (internal to the UI module): the live canvases, the per-frame list of
// graphics in draw order, raycasts, and the routing of pointers to interface handlers.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/physics/Pick.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class InputField;
struct RenderContext;

class UiSystem : public EngineSystem {
public:
    static UiSystem& Instance();

    struct Item {
        Graphic* graphic = nullptr;
        Rect rect;          // screen pixels
        Rect clip;          // screen pixels, when clipped
        bool clipped = false;
        float scale = 1;    // screen pixels per reference pixel, vertically
        float alpha = 1;    // of the groups above
        bool blocks = true; // the groups above let raycasts through to it
    };

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Lays out every root canvas and lists its graphics in draw order.
    const std::vector<Item>& Collect();
    struct Hit {
        GameObject* object = nullptr;
        bool ui = false;
    };
    // The topmost raycast target; with world, the world raycaster's pick where no UI is.
    Hit Raycast(const std::vector<Item>& items, Vec2 screen, bool world) const;
    void Draw(SDL_Renderer* renderer, bool preparing = false);  // preparing: see UiDrawState
    // The render module's overlay pass in which the canvases draw, after the world.
    static void DrawOverlay(RenderContext& ctx);
    // Where an object under a canvas is on screen: its rect's centre (a screen locator).
    static std::optional<Vec2> RectScreenPoint(GameObject& object);
    // The object that would take a touch aimed at `aimedAt`: the top UI element there, else the
    // nearest collider on the aimed object's layer (scripts check what they tap with it).
    static GameObject* PointerReceiver(GameObject& aimedAt, Vec2 screen);
    static GameObject* PressTarget(Vec2 screen);

    bool IsPressOnUI(int pointerId) const;
    InputField* focused() const { return focused_.Get(); }
    void SetFocused(InputField* field);
    void SetWorldRaycaster(UI::WorldRaycaster raycaster);

    void OnPointer() override;
    void OnWorldReset() override;

private:
    UiSystem();
    struct Pointer {
        int id = 0;
        bool pressed = false;
        bool pressOnUi = false;
        bool seen = false;  // still reported this frame
        PointerEventData data;
        std::vector<Handle<GameObject>> hovered;  // innermost first
        HoverPick world;                          // the world under it where no UI is
    };
    void Visit(GameObject& object, const UiNode& node, GroupState groups, Rect clip, bool clipped);
    Pointer& PointerFor(int id);
    void Process(Pointer& p, Vec2 position, bool began, bool ended, bool leavesOnEnd);
    void Press(Pointer& p, const Hit& hit);
    void Release(Pointer& p, const Hit& hit);
    void Drag(Pointer& p);
    void Hover(Pointer& p, GameObject* hit);
    void Scroll(Vec2 position, float notches);

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Item> items_;
    std::vector<Pointer> pointers_;
    std::vector<UiInputEvent> input_;
    std::vector<GameObject*> chain_;
    Handle<InputField> focused_;
    UI::WorldRaycaster worldRaycaster_;
};

}  // namespace engine
