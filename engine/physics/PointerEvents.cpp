// The per-collider pointer events, as described in PointerBlockers.h.
#include <functional>

#include "engine/core/Input.h"
#include "engine/core/System.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Dispatch.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointerBlockers.h"

namespace engine {

namespace {

std::function<bool(Vec2)>& BlockedQuery() {
    static std::function<bool(Vec2)> query;
    return query;
}

void Send(const Handle<GameObject>& target, void (Component::*callback)()) {
    if (GameObject* object = target.Get())
        physics_detail::ForEachEnabledComponent(*object, [&](Component& c) { (c.*callback)(); });
}

// Presses ask the layers above the world; hovering doesn't, so it costs no UI walk a frame.
GameObject* PressedUnder(Vec2 screen) {
    return Pick(screen, Physics2D::kDefaultRaycastLayers, Physics2D::kInfinity);
}
GameObject* HoveredUnder(Vec2 screen) {
    return PickWorld(screen, Physics2D::kDefaultRaycastLayers, Physics2D::kInfinity);
}

const Touch* FindTouch(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

class ColliderPointerEvents final : public EngineSystem {
public:
    void OnPointer() override {
        const auto& touches = Input::touches();
        // An edge of the first touch (or one that vanished) asks again what is under it.
        bool edge = holding_ && !FindTouch(finger_);
        if (!touches.empty()) edge = edge || touches.front().pressed || touches.front().released;
        if (holding_) {
            const Touch* t = FindTouch(finger_);
            if (!t || t->pressed || t->released || t->phase == TouchPhase::Cancelled) {
                Release();  // pressed: lifted and put down again within one frame
            } else {
                Send(pressed_, &Component::OnMouseDrag);
            }
        }
        if (!holding_ && !touches.empty() && touches.front().pressed &&
            touches.front().phase != TouchPhase::Cancelled) {
            const Touch& t = touches.front();
            // Held from now on even over empty space, so sliding onto a collider is no press.
            holding_ = true;
            finger_ = t.fingerId;
            if (GameObject* hit = PressedUnder(t.position)) {
                pressed_ = hit;
                Send(pressed_, &Component::OnMouseDown);
            }
            if (t.released) Release();  // put down and lifted within this frame
        }
        UpdateHover(edge);
    }

    void OnWorldReset() override {
        holding_ = false;
        finger_ = -1;
        pressed_.Reset();
        hovered_.Reset();
        hover_.Forget();
    }

private:
    void Release() {
        holding_ = false;
        finger_ = -1;
        Handle<GameObject> target = pressed_;
        pressed_.Reset();
        Send(target, &Component::OnMouseUp);
    }

    void UpdateHover(bool edge) {
        GameObject* over = nullptr;
        const Touch* held = holding_ ? FindTouch(finger_) : nullptr;
        if (held) over = hover_.Under(held->position, edge, HoveredUnder);
        else if (!Input::touches().empty()) over = hover_.Under(Input::touches().front().position, edge, HoveredUnder);
        else if (!Input::touchSupported()) over = hover_.Under(Input::mousePosition(), edge, HoveredUnder);
        if (over == hovered_.Get()) return;
        Handle<GameObject> left = hovered_;
        hovered_ = over;
        Send(left, &Component::OnMouseExit);
        Send(hovered_, &Component::OnMouseEnter);
    }

    bool holding_ = false;
    int finger_ = -1;
    Handle<GameObject> pressed_;
    Handle<GameObject> hovered_;
    HoverPick hover_;
};

}  // namespace

EngineSystem& PointerEventSystem() {
    static ColliderPointerEvents system;
    return system;
}

// Kept with the pointer events: whoever installs a query links the events that ask it.
void SetPointerBlockedQuery(std::function<bool(Vec2 screen)> query) { BlockedQuery() = std::move(query); }

bool IsPointerBlocked(Vec2 screen) {
    const auto& query = BlockedQuery();
    return query && query(screen);
}

}  // namespace engine
