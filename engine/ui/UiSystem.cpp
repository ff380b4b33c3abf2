/*
 * Flattens the live canvases into one list of graphics in draw order, which serves both drawing
 * and finding what is under a pointer. Once a frame OnPointer rebuilds the list, passes the mouse
 * or each touch to Process, lets go of pointers no longer reported, and then hands out the queued
 * text, keys and wheel. Process settles hover, press, drag and release in that order. Press, drag
 * and hover targets stay in each Pointer as Handles between frames, because the objects may be
 * gone by the next one.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ScreenLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Pick.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Drags start once the pointer has left the press point by this many reference pixels.
constexpr float kDragThreshold = 10;

// An object waiting to be destroyed gets no more events, even though it is still in the hierarchy.
bool Handles(const Component& c) {
    return c.enabled() && c.IsAlive() && !c.gameObject().isDestroyPending() && c.gameObject().activeInHierarchy();
}

// Runs fn on every enabled component of the object that implements I; false when none does.
// Indexed so handlers may add components while it runs (removal is deferred anyway).
template <class I, class F>
bool Execute(GameObject* object, F&& fn) {
    if (!object) return false;
    // Tested before each step, so the loop ends if a handler takes the object itself away.
    const Handle<GameObject> alive(object);
    bool handled = false;
    for (size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (!Handles(*c)) continue;
        if (auto* h = As<I>(c)) {
            handled = true;
            fn(*h);
        }
    }
    return handled;
}

// The nearest object from `object` up that has an enabled handler for I.
template <class I>
GameObject* HandlerFor(GameObject* object) {
    // A disabled handler is passed over and the search goes on upwards. A press on a button's
    // label finds the button this way.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (auto& c : o.components())
            if (Handles(*c) && As<I>(c.get())) return &o;
    }
    return nullptr;
}

template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& fn) {
    GameObject* target = HandlerFor<I>(object);
    if (target) Execute<I>(target, fn);
    return target;
}

// Flips y to SDL's upper-left origin: with a screen height of 600, y 100 and h 50 give 600 - 150 =
// 450.
Rect ToSdl(const Rect& r, int screenHeight) { return {r.x, screenHeight - (r.y + r.h), r.w, r.h}; }


}  // namespace

// The object that would take a touch aimed at `aimedAt`: the top UI element there, else the
// nearest collider on the aimed object's layer (for scripts that check what they tap).
GameObject* UiSystem::PointerReceiver(GameObject& aimedAt, Vec2 screen) {
    if (GameObject* ui = UI::RaycastTop(screen)) return ui;
    const Collider2D* collider = aimedAt.GetComponent<Collider2D>();
    if (!collider) return nullptr;
    // The mask holds just the aimed object's layer: layer 5 gives 1 << 5 = 32. Colliders on other
    // layers are therefore not considered.
    return PickWorld(screen, 1 << aimedAt.layer(), Physics2D::kInfinity);
}

// Picks with the default layers directly, so a raycaster set through SetWorldRaycaster has no
// effect here.
GameObject* UiSystem::PressTarget(Vec2 screen) {
    if (GameObject* ui = UI::RaycastTop(screen)) return ui;
    return PickWorld(screen, Physics2D::kDefaultRaycastLayers, Physics2D::kInfinity);
}

std::optional<Vec2> UiSystem::RectScreenPoint(GameObject& object) {
    if (auto node = UiNodeOf(object)) return node->ScreenRect().Center();
    return std::nullopt;
}

void UiSystem::DrawOverlay(RenderContext& ctx) { Instance().Draw(ctx.renderer, ctx.preparing); }

UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

UiSystem::UiSystem() {
    // Interface events reach world colliders too where no UI is under the pointer, as the
    // player would expect of anything on screen that asks for them.
    worldRaycaster_ = [](Vec2 screen) {
        return PickWorld(screen, Physics2D::kDefaultRaycastLayers, Physics2D::kInfinity);
    };
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (auto& h : canvases_)
        if (h.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out handles whose canvas is already gone.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

// ---- layout and draw list ----

const std::vector<UiSystem::Item>& UiSystem::Collect() {
    // Callers get a reference to this same vector, so the next Collect overwrites what they hold.
    items_.clear();
    // Takes root canvases only: Visit reaches a nested canvas through its parent, and sorting it
    // in here as well would list its graphics twice.
    sorted_.clear();
    for (auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && !c->gameObject().isDestroyPending() &&
                                 c->isRootCanvas())
            sorted_.push_back(c);
    // Enable order breaks ties and is unique, so a plain sort (which doesn't allocate) is stable enough.
    std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
    const UiNode root = Canvas::RootNode();
    for (Canvas* canvas : sorted_) {
        // Groups above the canvas object still count.
        GroupState groups;
        if (Transform* parent = canvas->transform().parent()) groups = GroupStateOf(parent->gameObject());
        Visit(canvas->gameObject(), root, groups, {}, false);
    }
    return items_;
}

// Lists an object's own graphics before its children's, so children draw on top. Groups and clip
// are passed by value: what an element adds holds for its own subtree and doesn't leak to its
// siblings.
void UiSystem::Visit(GameObject& object, const UiNode& node, GroupState groups, Rect clip, bool clipped) {
    if (object.isDestroyPending()) return;
    const Rect screen = node.ScreenRect();
    // Groups and masks are applied in a pass of their own, so they affect a graphic on the same
    // object even when it comes earlier in the component list.
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* group = As<CanvasGroup>(c.get())) groups.Apply(*group);
        if (As<RectMask>(c.get())) {
            // Nested masks only narrow the clip: one spanning x 0 to 100 and an inner one spanning
            // 50 to 150 leave 50 to 100.
            clip = clipped ? Intersect(clip, screen) : screen;
            clipped = true;
        }
    }
    for (auto& c : object.components())
        if (auto* g = As<Graphic>(c.get()); g && g->enabled())
            items_.push_back({g, screen, clip, clipped, std::abs(node.scale.y), groups.alpha, groups.blocksRaycasts});
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        // The object's own flag is enough, since the walk only gets here through active parents.
        if (!o.activeSelf()) continue;
        Visit(o, RectTransform::Resolve(node, o.GetComponent<RectTransform>(), *child), groups, clip, clipped);
    }
}

UiSystem::Hit UiSystem::Raycast(const std::vector<Item>& items, Vec2 screen, bool world) const {
    // Backwards through the draw order, so the first match is the one drawn on top. Graphics that
    // don't block, or are clipped away at this point, let the search go on to those beneath.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocks || !it->graphic->raycastTarget) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (it->rect.w <= 0 || it->rect.h <= 0 || !it->rect.Contains(screen)) continue;
        return {&it->graphic->gameObject(), true};
    }
    if (world && worldRaycaster_)
        if (GameObject* o = worldRaycaster_(screen)) return {o, false};
    return {};
}

void UiSystem::Draw(SDL_Renderer* renderer, bool preparing) {
    if (!renderer) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
    UiDrawState state;
    state.renderer = renderer;
    state.screenHeight = height;
    state.preparing = preparing;
    bool clipping = false;
    // This loop walks items_ itself, so a graphic's Draw must not cause another Collect, for
    // instance through UI::RaycastTop.
    for (const Item& item : Collect()) {
        if (item.clipped) {
            const Rect c = ToSdl(item.clip, height);
            const SDL_Rect r{int(std::lround(c.x)), int(std::lround(c.y)), int(std::lround(c.w)),
                             int(std::lround(c.h))};
            // A clip that rounds to nothing hides the graphic altogether: a width of 0.4 becomes
            // 0.
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &r);
            clipping = true;
        } else if (clipping) {
            // The clip rect stays set on the renderer, so it has to be lifted before the first
            // unclipped graphic that follows a clipped one.
            SDL_RenderSetClipRect(renderer, nullptr);
            clipping = false;
        }
        state.rect = item.rect;
        state.scale = item.scale;
        state.alpha = item.alpha;
        item.graphic->Draw(state);
    }
    // Whoever draws next on this renderer must not inherit the last mask.
    if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
}

// ---- pointers ----

UiSystem::Pointer& UiSystem::PointerFor(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    // Growing the vector may move its elements, so don't hold a Pointer& across a call that may
    // add another id.
    pointers_.emplace_back();
    pointers_.back().id = id;
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

bool UiSystem::IsPressOnUI(int pointerId) const {
    for (auto& p : pointers_)
        if (p.id == pointerId) return p.pressed && p.pressOnUi;
    return false;
}

void UiSystem::SetFocused(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // Stored before the old field's EndEdit runs, so a call back into SetFocused with the same
    // field stops at the check above.
    focused_ = Handle<InputField>(field);
    UiInput::FocusChanged(field != nullptr);
    if (old) old->EndEdit();
}

void UiSystem::OnPointer() {
    UiInput::WatchSdlEvents();
    // This one layout serves the raycasts of all pointers in this frame.
    Collect();
    for (auto& p : pointers_) p.seen = false;

    if (!Input::touchSupported()) {
        // The mouse hovers even with no button down; its press is touch 0.
        Pointer& p = PointerFor(0);
        p.seen = true;
        const bool began = Input::GetMouseButtonDown(0);
        // A press also ends when the button is no longer held though no up was reported; otherwise
        // a lost up would leave the pointer pressed.
        const bool ended = Input::GetMouseButtonUp(0) || (p.pressed && !began && !Input::GetMouseButton(0));
        Process(p, Input::mousePosition(), began, ended, false);
    } else {
        for (const Touch& t : Input::touches()) {
            Pointer& p = PointerFor(t.fingerId);
            // A finger not yet pressed here counts as beginning even if its pressed flag was
            // missed. The seen test keeps a second entry for the same finger in one frame from
            // doing so again.
            const bool fresh = !p.seen && !p.pressed;
            p.seen = true;
            const bool began = t.pressed || fresh;
            const bool cancelled = t.phase == TouchPhase::Cancelled;
            if (cancelled) p.data.eligibleForClick = false;  // the system took the touch: no click
            // A cancelled touch never starts a press, but one under way is still released, so its
            // up and end-drag handlers run.
            Process(p, t.position, began && !cancelled, t.released || cancelled, true);
        }
    }
    // A finger that vanished without an end (or the mouse after touches took over) lets go.
    for (auto& p : pointers_)
        if (!p.seen) {
            // With an empty hit nothing is under the release, so no click can follow; up and
            // end-drag are still sent.
            if (p.pressed) Release(p, {});
            Hover(p, nullptr);
        }
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen && !p.pressed && p.hovered.empty(); });

    input_.clear();
    // Drained after the pointers, so text goes to the field that has the focus once this frame's
    // presses are handled. The focus is read again for each event, since an earlier one may have
    // changed it.
    UiInput::Drain(input_);
    for (const UiInputEvent& e : input_) {
        switch (e.kind) {
            case UiInputEvent::Kind::Wheel: Scroll(Input::mousePosition(), e.wheel); break;
            case UiInputEvent::Kind::Text:
                if (InputField* f = focused_.Get()) f->Type(e.text);
                break;
            case UiInputEvent::Kind::Key:
                if (InputField* f = focused_.Get()) f->Press(e.key);
                break;
        }
    }
}

void UiSystem::Process(Pointer& p, Vec2 position, bool began, bool ended, bool leavesOnEnd) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    // The interface is asked every frame (it is laid out anyway); the world only on an event.
    Hit hit = Raycast(items_, position, false);
    // hit.ui stays false for a world object, so a press on it doesn't count as begun on UI.
    if (!hit.object && worldRaycaster_)
        hit.object = p.world.Under(position, began || ended, [this](Vec2 at) { return worldRaycaster_(at); });
    Hover(p, hit.object);
    // Press, drag and release are tested in turn, so a tap that begins and ends within one frame
    // still gets its down, up and click.
    if (began && !p.pressed) Press(p, hit);
    if (p.pressed) Drag(p);
    if (ended && p.pressed) {
        Release(p, hit);
        // A lifted finger no longer points at anything, whereas the mouse goes on hovering.
        if (leavesOnEnd) Hover(p, nullptr);
    }
}

void UiSystem::Press(Pointer& p, const Hit& hit) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    // The jump from the pointer's last known position to the press point isn't movement; clearing
    // it keeps Drag from acting on it in this same frame.
    d.delta = {};
    d.rawPointerPress = Handle<GameObject>(hit.object);
    p.pressed = true;
    p.pressOnUi = hit.ui;

    // A press anywhere but on the focused field ends its edit.
    GameObject* downTarget = HandlerFor<IPointerDownHandler>(hit.object);
    // Compared with the down handler's object rather than the hit itself, so a press on a child of
    // the field keeps the focus. This comes before the down handlers run, so that a focus they set
    // isn't undone.
    if (InputField* f = focused_.Get(); f && &f->gameObject() != downTarget) SetFocused(nullptr);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit.object, [&](IPointerDownHandler& h) {
        h.OnPointerDown(d);
    });
    // An object with only a click handler becomes the press target too; without this it could
    // never be clicked.
    if (!pressed) pressed = HandlerFor<IPointerClickHandler>(hit.object);
    d.pointerPress = Handle<GameObject>(pressed);
    // The drag target is fixed at the press, so the drag stays with it wherever the pointer goes.
    d.pointerDrag = Handle<GameObject>(HandlerFor<IDragHandler>(hit.object));
}

void UiSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    const bool moving = d.delta.x != 0 || d.delta.y != 0;
    if (!moving) return;
    if (!d.dragging) {
        // Scaled to screen pixels: with a scale factor of 2 the pointer has to travel 20. The
        // distance is measured from the press point, so slow movement adds up over frames.
        const float threshold = kDragThreshold * Canvas::ScaleFactor();
        if (d.useDragThreshold && Vec2::Distance(d.pressPosition, d.position) < threshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A press that turned into a drag of something else is no longer a click there.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // Read from the handle again, as the begin-drag handlers may have taken the object away. The
    // first OnDrag follows in the same frame as OnBeginDrag.
    if (GameObject* target = d.pointerDrag.Get())
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void UiSystem::Release(Pointer& p, const Hit& hit) {
    PointerEventData& d = p.data;
    // Handles: an up handler may take objects away.
    const Handle<GameObject> under(hit.object);
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Fetched again after the up handlers, which may have destroyed the object.
    GameObject* press = d.pointerPress.Get();
    // A click needs the release to lead to the same object as the press: letting go over the
    // button's label counts, letting go beside the button doesn't.
    if (press && d.eligibleForClick && HandlerFor<IPointerClickHandler>(under.Get()) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared last, so the up, click and end-drag handlers still see the press they belong to.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.rawPointerPress.Reset();
    p.pressed = false;
    p.pressOnUi = false;
}

void UiSystem::Hover(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    // The ancestor chain is rebuilt only when the object under the pointer changes, so resting on
    // it sends nothing.
    if (hit && d.pointerEnter.Get() == hit) return;
    if (!hit && p.hovered.empty()) {
        d.pointerEnter.Reset();
        return;
    }
    chain_.clear();
    // Every ancestor of the hit counts as hovered. Moving from one button to another on the same
    // panel sends exit and enter to the buttons, and nothing to the panel.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain_.push_back(&t->gameObject());
    auto inChain = [&](GameObject* o) { return std::find(chain_.begin(), chain_.end(), o) != chain_.end(); };
    // Leave what is no longer under the pointer, innermost first; then enter the new ones.
    const std::vector<Handle<GameObject>> before = std::move(p.hovered);
    // Set before the exit handlers run, so they already see the object the pointer has moved to.
    d.pointerEnter = Handle<GameObject>(hit);
    for (const auto& h : before)
        if (GameObject* o = h.Get(); o && !inChain(o))
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& e) { e.OnPointerExit(d); });
    auto wasHovered = [&](GameObject* o) {
        for (const auto& h : before)
            if (h.Get() == o) return true;
        return false;
    };
    // Holds the whole chain, with or without handlers, because the next change is compared against
    // it.
    p.hovered.clear();
    for (GameObject* o : chain_) p.hovered.emplace_back(o);
    for (GameObject* o : chain_)
        if (!wasHovered(o)) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& e) { e.OnPointerEnter(d); });
}

void UiSystem::Scroll(Vec2 position, float notches) {
    if (notches == 0) return;
    // The world raycaster is asked directly here rather than through the pointer's remembered
    // pick.
    const Hit hit = Raycast(items_, position, true);
    Pointer& p = PointerFor(0);
    p.data.scrollDelta = notches;
    ExecuteHierarchy<IScrollHandler>(hit.object, [&](IScrollHandler& h) { h.OnScroll(p.data); });
    // Reset so that later events of this pointer don't carry an old scroll amount.
    p.data.scrollDelta = 0;
}

void UiSystem::SetWorldRaycaster(UI::WorldRaycaster raycaster) {
    worldRaycaster_ = std::move(raycaster);
    // What the pointers remember came from the previous raycaster and would otherwise be used
    // until the next fresh pick.
    for (auto& p : pointers_) p.world.Forget();
}

void UiSystem::OnWorldReset() {
    canvases_.clear();
    // The items point straight at graphics, so none may outlive the world they came from. Pointers
    // are dropped without up or exit events, and the world raycaster stays as set.
    items_.clear();
    pointers_.clear();
    focused_.Reset();
    UiInput::Clear();
}

}  // namespace engine
