/*
 * Draws a trail behind the first finger out of a fixed pool of stretched sprites. StartStroke
 * empties the trail; Update then adds points as the finger moves and has Layout place one sprite
 * between each pair of neighbours. When Finger returns nothing, drawing gives way to a fade that
 * ends in Hide. Begin reaches the stroke through live_, which Awake sets and OnDestroy clears.
 */
#include "game/function/CutStroke.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<CutStroke>("CutStroke")
                      .Field("sprite", &CutStroke::sprite)
                      .Field("width", &CutStroke::width)
                      .Field("minStep", &CutStroke::minStep)
                      .Field("fadeTime", &CutStroke::fadeTime)
                      .Field("sortingOrder", &CutStroke::sortingOrder)
                      .Handler("StartStroke", &CutStroke::StartStroke);

// The first finger on the screen, in world units, while it is down.
std::optional<engine::Vec2> Finger() {
    if (engine::Input::touchCount() == 0) return std::nullopt;
    const engine::Touch& t = engine::Input::GetTouch(0);
    // A touch that is ending can still be listed, so its phase has to be checked for the lift to
    // count.
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled) return std::nullopt;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vec3 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 10});
    return engine::Vec2{w.x, w.y};
}

}  // namespace

void CutStroke::Begin() {
    if (live_) live_->StartStroke();
}

void CutStroke::Awake() { live_ = this; }

void CutStroke::OnDestroy() {
    // Another stroke may have taken the place since; its pointer stays.
    if (live_ == this) live_ = nullptr;
}

void CutStroke::Start() {
    // The pieces are made once; a stroke only moves and tints them.
    for (int i = 0; i < kSegments; ++i) {
        engine::GameObject* piece = engine::World::Instance().CreateObject("Piece" + std::to_string(i), &transform());
        auto* ren = piece->AddComponent<engine::SpriteRenderer>();
        ren->sprite = sprite;
        // At one unit square, the scale set in Layout can serve directly as length and thickness.
        ren->size = {1, 1};
        ren->sortingOrder = sortingOrder;
        pieces_[size_t(i)] = engine::Handle<engine::SpriteRenderer>(ren);
    }
    Hide();
}

void CutStroke::StartStroke() {
    // Also cuts short a fade still running from the stroke before.
    count_ = 0;
    fade_ = 0;
    drawing_ = true;
    if (const auto p = Finger()) AddPoint(*p);
}

void CutStroke::Update() {
    if (drawing_) {
        if (const auto p = Finger()) {
            const float step = minStep * UnitsPerPixel();
            // The empty check comes first, since points_[count_ - 1] has no element to read before
            // the first point.
            if (count_ == 0 || engine::Vec2::Distance(points_[size_t(count_ - 1)], *p) >= step) AddPoint(*p);
            Layout(1);
            return;
        }
        drawing_ = false;
        fade_ = fadeTime;
    }
    if (fade_ <= 0) return;
    fade_ -= engine::Time::deltaTime;
    if (fade_ > 0) Layout(fade_ / fadeTime);
    else Hide();
}

void CutStroke::AddPoint(engine::Vec2 p) {
    // When full, drops the oldest point and shifts the rest down, which keeps the array in age
    // order. The 21 points make 20 gaps, one for each piece.
    if (count_ == int(points_.size())) {
        for (size_t i = 1; i < points_.size(); ++i) points_[i - 1] = points_[i];
        --count_;
    }
    points_[size_t(count_++)] = p;
}

float CutStroke::UnitsPerPixel() const {
    const engine::Camera* cam = engine::Camera::main();
    // An orthographic camera shows twice its size in height. At size 5.4 that is 10.8 / 1080 =
    // 0.01 units a pixel, so a width of 30 becomes 0.3 units and a minStep of 15 becomes 0.15.
    return 2 * (cam ? cam->orthographicSize : 5.4f) / float(engine::Screen::kReferenceHeight);
}

void CutStroke::Layout(float alpha) {
    const int pieces = count_ - 1;
    const float thick = width * UnitsPerPixel();
    for (int i = 0; i < kSegments; ++i) {
        engine::SpriteRenderer* ren = pieces_[size_t(i)].Get();
        if (!ren) continue;
        // Unused pieces are switched off. With fewer than two points that is all of them, so the
        // division by pieces below never sees zero.
        if (i >= pieces) {
            ren->gameObject().SetActive(false);
            continue;
        }
        const engine::Vec2 a = points_[size_t(i)], b = points_[size_t(i + 1)];
        const engine::Vec2 d = b - a;
        engine::Transform& t = ren->gameObject().transform();
        t.SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, transform().position().z});
        t.SetRotation(std::atan2(d.y, d.x) * engine::kRadToDeg);
        // A little longer than the gap, so the pieces overlap at the joints.
        // The tail thins and fades over its oldest third; the rest is solid, so the pieces'
        // overlaps don't show.
        const float along = float(i + 1) / float(pieces);
        // Of 20 pieces the oldest has along = 0.05 and tail = 0.15, so it gets 0.575 of the
        // thickness and 0.15 of the alpha; from the seventh on, tail is 1.
        const float tail = std::min(1.0f, along * 3);
        t.SetLocalScale({d.Length() + thick * 0.6f, thick * (0.5f + 0.5f * tail), 1});
        ren->color.a = alpha * tail;
        ren->gameObject().SetActive(true);
    }
}

void CutStroke::Hide() {
    fade_ = 0;
    for (auto& piece : pieces_)
        if (engine::SpriteRenderer* ren = piece.Get()) ren->gameObject().SetActive(false);
}

}  // namespace Amberlane::Function
