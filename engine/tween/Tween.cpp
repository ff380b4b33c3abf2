/*
 * Turns requests such as moving a transform or fading a sprite into tweens, and carries later
 * option and control calls to them. A maker wraps the value's access in a driver, and Make hands
 * that driver to TweenSystem together with the target and subject. The driver's Capture must run
 * before Apply: it fixes the start and end, and Apply then writes the mix of the two for an eased
 * progress. The Tween handed back holds no tween state itself, so its methods look the core up
 * through TweenSystem on each call and do nothing, or return a neutral value, when there is none.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Not clamped, so an ease that overshoots carries past the end: Mix(2, 4, 1.1) gives 4.2.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float Add(float a, float b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
// Channels are summed without a limit, alpha included: 0.8 plus a relative 0.5 makes an end value
// of 1.3.
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Drives a whole value through a getter and setter. value_ keeps what the caller asked for and is
// never overwritten, so a second Capture works out a fresh end_ from wherever the value is by
// then.
template <class V>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<V()> get, std::function<void(V)> set, V value)
        : get_(std::move(get)), set_(std::move(set)), value_(value) {}
    void Capture(bool relative) override {
        start_ = get_();
        end_ = relative ? Add(start_, value_) : value_;
    }
    void Apply(float eased) override { set_(Mix(start_, end_, eased)); }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V value_, start_{}, end_{};
};

// Drives an angle in degrees. It differs from ValueDriver only in how Capture picks the end, which
// may lie outside 0..360 so that the plain mix in Apply turns the intended way.
class AngleDriver : public TweenDriver {
public:
    AngleDriver(std::function<float()> get, std::function<void(float)> set, float value, RotateMode mode)
        : get_(std::move(get)), set_(std::move(set)), value_(value), mode_(mode) {}
    void Capture(bool relative) override {
        start_ = get_();
        // A relative turn skips the short-way rule in either mode: from 90, a relative 720 ends at
        // 810 and spins twice.
        if (relative || mode_ == RotateMode::FastBeyond360) {
            end_ = relative ? start_ + value_ : value_;
            return;
        }
        // Brings the difference into the range above -180 up to 180. From 350 to 10, fmod gives
        // -340, which becomes 20, so the end is 370 and the turn crosses zero. From 0 to 270 it
        // becomes -90. An exact half turn comes out as +180.
        float delta = std::fmod(value_ - start_, 360.f);
        if (delta > 180.f) delta -= 360.f;
        if (delta <= -180.f) delta += 360.f;
        end_ = start_ + delta;
    }
    void Apply(float eased) override { set_(Mix(start_, end_, eased)); }

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    float value_, start_ = 0, end_ = 0;
    RotateMode mode_;
};

// Drives alpha alone; start_ and end_ are plain floats and the rest of the colour is never stored.
class AlphaDriver : public TweenDriver {
public:
    AlphaDriver(std::function<Color()> get, std::function<void(Color)> set, float alpha)
        : get_(std::move(get)), set_(std::move(set)), value_(alpha) {}
    void Capture(bool relative) override {
        start_ = get_().a;
        end_ = relative ? start_ + value_ : value_;
    }
    void Apply(float eased) override {
        // The colour is read again at each step so that changes made to red, green and blue
        // meanwhile survive. A cached colour would undo them.
        Color c = get_();
        c.a = Mix(start_, end_, eased);
        set_(c);
    }

private:
    std::function<Color()> get_;
    std::function<void(Color)> set_;
    float value_, start_ = 0, end_ = 0;
};

// Drives a position along a curve that can only be built in Capture, because its first point is
// where the transform stands at that moment. It holds a reference to the transform, so it must not
// be applied after the transform is gone.
class PathDriver : public TweenDriver {
public:
    PathDriver(Transform& t, bool local, std::vector<Vec3> waypoints, PathType type, int resolution)
        : transform_(t), local_(local), waypoints_(std::move(waypoints)), type_(type), resolution_(resolution) {}
    void Capture(bool relative) override {
        const Vec3 start = local_ ? transform_.localPosition() : transform_.position();
        std::vector<Vec3> points;
        points.reserve(waypoints_.size() + 1);
        points.push_back(start);
        // Relative waypoints are offsets from the start, not from the previous waypoint: from x =
        // 1, offsets 2 and 3 give points at 3 and 4. waypoints_ stays unchanged, so capturing
        // again does not add the offset twice.
        for (const Vec3& w : waypoints_) points.push_back(relative ? start + w : w);
        curve_.Build(points, type_, resolution_);
    }
    void Apply(float eased) override {
        const Vec3 p = curve_.PointAt(eased);
        if (local_) transform_.SetLocalPosition(p);
        else transform_.SetPosition(p);
    }

private:
    Transform& transform_;
    bool local_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    int resolution_;
    TweenPathCurve curve_;
};

// Builds driver D from args and registers it. target is the object whose end also ends the tween,
// while subject is the game object that object-wide operations match; they differ when a component
// is the target.
template <class D, class... A>
Tween Make(Object* target, GameObject* subject, float duration, A&&... args) {
    return TweenSystem::Instance().Create(std::make_unique<D>(std::forward<A>(args)...), target, subject, duration);
}

// Callers name V explicitly, since it cannot be deduced from a lambda; with V fixed, the lambdas
// convert to std::function.
template <class V>
Tween MakeValue(Transform& t, float duration, std::function<V()> get, std::function<void(V)> set, V to) {
    return Make<ValueDriver<V>>(&t.gameObject(), &t.gameObject(), duration, std::move(get), std::move(set), to);
}

}  // namespace

// ---- makers

Tween Tween::Move(Transform& t, Vec3 to, float duration) {
    // The lambdas hold the transform by reference, which is why the tween is tied to the
    // transform's game object as its target.
    return MakeValue<Vec3>(t, duration, [&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, to);
}

Tween Tween::MoveX(Transform& t, float x, float duration) {
    return MakeValue<float>(
        t, duration, [&t] { return t.position().x; },
        [&t](float v) {
            // Reads the full position afresh and replaces one axis, so a MoveY running on the same
            // transform keeps its effect. Storing y and z at the start would freeze them.
            Vec3 p = t.position();
            p.x = v;
            t.SetPosition(p);
        },
        x);
}

Tween Tween::MoveY(Transform& t, float y, float duration) {
    return MakeValue<float>(
        t, duration, [&t] { return t.position().y; },
        [&t](float v) {
            Vec3 p = t.position();
            p.y = v;
            t.SetPosition(p);
        },
        y);
}

Tween Tween::LocalMove(Transform& t, Vec3 to, float duration) {
    return MakeValue<Vec3>(
        t, duration, [&t] { return t.localPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, to);
}

Tween Tween::LocalMoveX(Transform& t, float x, float duration) {
    return MakeValue<float>(
        t, duration, [&t] { return t.localPosition().x; },
        [&t](float v) {
            // Goes through the local position for both reading and writing; mixing in the world
            // position would make a child of a moved parent jump.
            Vec3 p = t.localPosition();
            p.x = v;
            t.SetLocalPosition(p);
        },
        x);
}

Tween Tween::LocalMoveY(Transform& t, float y, float duration) {
    return MakeValue<float>(
        t, duration, [&t] { return t.localPosition().y; },
        [&t](float v) {
            Vec3 p = t.localPosition();
            p.y = v;
            t.SetLocalPosition(p);
        },
        y);
}

Tween Tween::Rotate(Transform& t, float degrees, float duration, RotateMode mode) {
    return Make<AngleDriver>(&t.gameObject(), &t.gameObject(), duration, [&t] { return t.rotation(); },
                             [&t](float d) { t.SetRotation(d); }, degrees, mode);
}

Tween Tween::LocalRotate(Transform& t, float degrees, float duration, RotateMode mode) {
    return Make<AngleDriver>(&t.gameObject(), &t.gameObject(), duration, [&t] { return t.localRotation(); },
                             [&t](float d) { t.SetLocalRotation(d); }, degrees, mode);
}

Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
    return MakeValue<Vec3>(t, duration, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, to);
}

Tween Tween::Scale(Transform& t, float uniform, float duration) {
    // Sets z as well as x and y, so a differing z scale is drawn to the same number.
    return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tween::Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return Make<PathDriver>(&t.gameObject(), &t.gameObject(), duration, t, false, std::move(waypoints), type,
                            resolution);
}

Tween Tween::LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return Make<PathDriver>(&t.gameObject(), &t.gameObject(), duration, t, true, std::move(waypoints), type,
                            resolution);
}

Tween Tween::CameraSize(Camera& camera, float size, float duration) {
    // The target is the camera component itself, so the tween ends with the component even if its
    // game object lives on.
    return Make<ValueDriver<float>>(
        &camera, &camera.gameObject(), duration, std::function<float()>([&camera] { return camera.orthographicSize; }),
        std::function<void(float)>([&camera](float s) { camera.orthographicSize = s; }), size);
}

// Writes the whole colour, alpha included, so it competes with a Fade on the same renderer:
// whichever is applied last in a frame decides the alpha.
Tween Tween::Tint(SpriteRenderer& r, Color to, float duration) {
    return Make<ValueDriver<Color>>(&r, &r.gameObject(), duration, std::function<Color()>([&r] { return r.color; }),
                                    std::function<void(Color)>([&r](Color c) { r.color = c; }), to);
}

Tween Tween::Fade(SpriteRenderer& r, float alpha, float duration) {
    return Make<AlphaDriver>(&r, &r.gameObject(), duration, [&r] { return r.color; }, [&r](Color c) { r.color = c; },
                             alpha);
}

// Whatever the getter and setter capture must outlive the target, or the tween itself when target
// is null, as nothing else ends the tween for them.
Tween Tween::To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                float duration) {
    return Make<ValueDriver<float>>(target, nullptr, duration, std::move(get), std::move(set), to);
}

Tween Tween::To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                float duration) {
    return Make<ValueDriver<Vec3>>(target, nullptr, duration, std::move(get), std::move(set), to);
}

Tween Tween::To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                float duration) {
    return Make<ValueDriver<Color>>(target, nullptr, duration, std::move(get), std::move(set), to);
}

// Unlike in To, the getter runs at each step and not just at the start, so it must return the
// current colour.
Tween Tween::FadeTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                    float duration) {
    return Make<AlphaDriver>(target, nullptr, duration, std::move(get), std::move(set), alpha);
}

// ---- options

namespace {
// Gives null once the tween has ended, hence the check in each caller. The pointer is used at once
// and not kept, as a core belongs to the system and not to the handle.
TweenCore* Core(const Tween& tween) { return TweenSystem::Instance().Find(tween); }
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (auto* t = Core(*this)) t->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = Core(*this)) t->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* t = Core(*this)) {
        // Any negative count means endless and is stored as -1; zero is raised to 1. So -5 becomes
        // -1, 0 becomes 1 and 3 stays 3.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

// The flag takes effect when the driver captures its values; changing it afterwards does not move
// an end already worked out.
Tween& Tween::SetRelative(bool relative) {
    if (auto* t = Core(*this)) t->relative = relative;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* t = Core(*this)) t->id = std::move(id);
    return *this;
}

Tween& Tween::SetLink(GameObject& owner) {
    if (auto* t = Core(*this)) {
        t->link = Handle<GameObject>(&owner);
        // Recorded apart from the handle because the handle turns empty when the owner is
        // destroyed. TargetGone needs the flag to tell a lost owner from a tween that was never
        // linked.
        t->hasLink = true;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* t = Core(*this)) t->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* t = Core(*this)) t->autoKill = autoKill;
    return *this;
}

// Replaces the earlier callback instead of adding to it, as do the other callback setters.
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* t = Core(*this)) t->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* t = Core(*this)) t->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnRewind(std::function<void()> fn) {
    if (auto* t = Core(*this)) t->onRewind = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto* t = Core(*this)) t->onStepComplete = std::move(fn);
    return *this;
}

// Call it after SetRelative, because the end value is worked out together with the start.
Tween& Tween::ForceInit() {
    if (auto* t = Core(*this)) TweenSystem::Instance().ForceInit(*t);
    return *this;
}

// ---- control

Tween& Tween::Play() {
    if (auto* t = Core(*this)) TweenSystem::Instance().Play(*t);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* t = Core(*this)) TweenSystem::Instance().Pause(*t);
    return *this;
}

Tween& Tween::TogglePause() {
    if (auto* t = Core(*this)) {
        if (t->playing) TweenSystem::Instance().Pause(*t);
        else TweenSystem::Instance().Play(*t);
    }
    return *this;
}

Tween& Tween::Restart(bool includeDelay) {
    if (auto* t = Core(*this)) TweenSystem::Instance().Restart(*t, includeDelay);
    return *this;
}

Tween& Tween::Rewind() {
    if (auto* t = Core(*this)) TweenSystem::Instance().Rewind(*t);
    return *this;
}

Tween& Tween::PlayForward() {
    if (auto* t = Core(*this)) TweenSystem::Instance().PlayForward(*t);
    return *this;
}

Tween& Tween::PlayBackwards() {
    if (auto* t = Core(*this)) TweenSystem::Instance().PlayBackwards(*t);
    return *this;
}

// With auto-kill on, completing also ends the tween, so the handle may be inactive afterwards.
void Tween::Complete() {
    if (auto* t = Core(*this)) TweenSystem::Instance().Complete(*t);
}

void Tween::Kill(bool complete) {
    if (auto* t = Core(*this)) TweenSystem::Instance().Kill(*t, complete);
}

bool Tween::IsActive() const { return Core(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const auto* t = Core(*this);
    // The target is checked too, so a tween whose object is only waiting for its end-of-frame
    // destroy already reads as not playing.
    return t && t->playing && !t->TargetGone();
}

bool Tween::IsComplete() const {
    const auto* t = Core(*this);
    return t && t->complete;
}

bool Tween::IsBackwards() const {
    const auto* t = Core(*this);
    return t && t->backwards;
}

// Zero is also the answer for an ended tween, as with Elapsed and Duration; IsActive tells the
// cases apart.
int Tween::CompletedLoops() const {
    const auto* t = Core(*this);
    return t ? t->completedLoops : 0;
}

float Tween::Elapsed() const {
    const auto* t = Core(*this);
    return t ? t->position : 0.f;
}

float Tween::Duration() const {
    const auto* t = Core(*this);
    return t ? t->duration : 0.f;
}

// The view points into the core's own string, so it must not be kept past a SetId call or the end
// of the tween. Copy it to hold on to it.
std::string_view Tween::id() const {
    const auto* t = Core(*this);
    return t ? std::string_view(t->id) : std::string_view();
}

}  // namespace engine
