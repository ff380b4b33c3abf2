/*
 * Connects the curves of an animation clip to live objects and writes sampled values into them.
 * Bind resolves each curve to an object, and where needed a component and field, and records the
 * kind of write as a shape; Apply then switches on that shape without searching again. Curves that
 * drive single channels of one field share a group, which collects their values and is written
 * back once at the end of Apply. Bind must run before Apply or Refresh have anything to work on.
 * The file also delivers animation events to component handlers by name.
 */
#include "engine/anim/ClipBinding.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Field writes go through the registered reader; nothing it could ask for is needed here.
class QuietContext : public LoadContext {
public:
    GameObject* FindObject(std::string_view) override { return nullptr; }
    void Defer(std::function<bool()>) override {}
    void Error(std::string_view, std::string_view) override {}
    bool CheckAsset(std::string_view, std::string_view, std::string&) override { return true; }
};

QuietContext& Quiet() {
    static QuietContext ctx;
    return ctx;
}

// Relies on the order of CurveTarget: the position, rotation and scale values must come first and
// end with ScaleZ, and the colour values must stay contiguous.
bool IsTransform(CurveTarget t) { return t <= CurveTarget::ScaleZ; }
bool IsColor(CurveTarget t) { return t >= CurveTarget::ColorR && t <= CurveTarget::ColorA; }

// Reads the whole vector, replaces one axis and sets it again, so axes without a curve keep their
// current value.
void SetTransform(Transform& tr, CurveTarget target, float v) {
    switch (target) {
    case CurveTarget::PositionX: { Vec3 p = tr.localPosition(); p.x = v; tr.SetLocalPosition(p); break; }
    case CurveTarget::PositionY: { Vec3 p = tr.localPosition(); p.y = v; tr.SetLocalPosition(p); break; }
    case CurveTarget::PositionZ: { Vec3 p = tr.localPosition(); p.z = v; tr.SetLocalPosition(p); break; }
    case CurveTarget::Rotation: tr.SetLocalRotation(v); break;
    case CurveTarget::ScaleX: { Vec3 s = tr.localScale(); s.x = v; tr.SetLocalScale(s); break; }
    case CurveTarget::ScaleY: { Vec3 s = tr.localScale(); s.y = v; tr.SetLocalScale(s); break; }
    case CurveTarget::ScaleZ: { Vec3 s = tr.localScale(); s.z = v; tr.SetLocalScale(s); break; }
    default: break;
    }
}

void SetChannel(Color& c, CurveTarget target, float v) {
    switch (target) {
    case CurveTarget::ColorR: c.r = v; break;
    case CurveTarget::ColorG: c.g = v; break;
    case CurveTarget::ColorB: c.b = v; break;
    case CurveTarget::ColorA: c.a = v; break;
    default: break;
    }
}

}  // namespace

// Stores pointers to the clip and its curves, not copies, so the clip must stay alive and its
// curve list unchanged while this binding is used. Binding again drops all earlier targets and
// groups.
void ClipBinding::Bind(const AnimationClip& clip, GameObject& root, const std::string& label) {
    clip_ = &clip;
    targets_.clear();
    groups_.clear();
    targets_.reserve(clip.curves.size());
    for (const Curve& curve : clip.curves) {
        Target t;
        t.curve = &curve;
        Transform* tr = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        // Only logs; each caller follows it with continue, so the curve gets no target and the
        // rest of the clip still plays.
        auto skip = [&](const std::string& why) {
            LogWarning("[Animator] " + label + ": clip \"" + clip.name + "\" curve \"" +
                       (curve.path.empty() ? "" : curve.path + ":") + curve.property + "\" " + why);
        };
        if (!tr) { skip("has no object \"" + curve.path + "\""); continue; }
        GameObject& object = tr->gameObject();
        t.object = Handle<GameObject>(&object);
        if (IsTransform(curve.target)) {
            t.shape = Shape::Transform;
        } else if (IsColor(curve.target)) {
            // A SpriteRenderer takes precedence when the object has a skeleton as well.
            if (auto* sr = object.GetComponent<SpriteRenderer>()) {
                t.shape = Shape::SpriteColor;
                t.component = Handle<Component>(sr);
            } else if (auto* sk = object.GetComponent<SkeletonComponent>()) {
                t.shape = Shape::SkeletonColor;
                t.component = Handle<Component>(sk);
            } else {
                skip("needs a SpriteRenderer or a skeleton on \"" + object.name() + "\"");
                continue;
            }
        } else if (curve.target == CurveTarget::Active) {
            t.shape = Shape::Active;
        } else if (curve.target == CurveTarget::Sprite) {
            auto* sr = object.GetComponent<SpriteRenderer>();
            if (!sr) { skip("needs a SpriteRenderer on \"" + object.name() + "\""); continue; }
            t.shape = Shape::Sprite;
            t.component = Handle<Component>(sr);
        } else {
            Component* c = object.GetComponentByTypeName(curve.componentType);
            const TypeInfo* type = TypeRegistry::Instance().Find(curve.componentType);
            const FieldInfo* field = type ? type->FindField(curve.fieldName) : nullptr;
            if (!c || !field) { skip("has no " + curve.componentType + " on \"" + object.name() + "\""); continue; }
            t.component = Handle<Component>(c);
            t.field = field;
            // The live value tells the field's shape; compound values keep their other channels.
            nlohmann::json value = field->write(*c);
            // The order matters: is_number() is also true for integers, so the integer test has to
            // come first or an Int field would be bound as Float.
            if (curve.channel < 0 && value.is_boolean()) t.shape = Shape::Bool;
            else if (curve.channel < 0 && value.is_number_integer()) t.shape = Shape::Int;
            else if (curve.channel < 0 && value.is_number()) t.shape = Shape::Float;
            else if (curve.channel >= 0 && value.is_array() && int(value.size()) > curve.channel) {
                t.shape = Shape::Channel;
                // Reuses the group of an earlier curve on the same component and field, so red and
                // alpha curves of one colour end up in one stored value.
                for (size_t g = 0; g < groups_.size(); ++g)
                    if (groups_[g].component == c && groups_[g].field == field) t.group = int(g);
                if (t.group < 0) {
                    groups_.push_back({Handle<Component>(c), field, std::move(value), false});
                    t.group = int(groups_.size()) - 1;
                }
            } else {
                skip("is not a number, bool or channel of a colour or vector field");
                continue;
            }
        }
        targets_.push_back(std::move(t));
    }
    // Builds a bit mask of the keyed channels and compares it with a full one. For a four-channel
    // colour with only channel 3 keyed, keyed is 8 and the full mask is 15, so the group is
    // partial.
    for (size_t g = 0; g < groups_.size(); ++g) {
        unsigned keyed = 0;
        for (const Target& t : targets_)
            if (t.group == int(g)) keyed |= 1u << t.curve->channel;
        groups_[g].partial = keyed != (1u << groups_[g].value.size()) - 1;
    }
}

// Groups with every channel keyed need no re-read, since their curves replace the whole stored
// value on the next Apply.
void ClipBinding::Refresh() {
    for (Group& g : groups_)
        if (Component* c = g.component.Get(); c && g.partial) g.value = g.field->write(*c);
}

void ClipBinding::Apply(float time) {
    for (Target& t : targets_) {
        GameObject* object = t.object.Get();
        // The object may have been destroyed since Bind; its handle then yields null and the curve
        // is passed over.
        if (!object) continue;
        const Curve& curve = *t.curve;
        switch (t.shape) {
        case Shape::Transform: SetTransform(object->transform(), curve.target, curve.Evaluate(time)); break;
        case Shape::SpriteColor:
            // The cast holds because Bind gives this shape only to targets whose component is a
            // SpriteRenderer.
            if (auto* sr = static_cast<SpriteRenderer*>(t.component.Get())) SetChannel(sr->color, curve.target, curve.Evaluate(time));
            break;
        case Shape::SkeletonColor:
            if (auto* sk = static_cast<SkeletonComponent*>(t.component.Get())) {
                Color c = sk->skeleton().color();
                SetChannel(c, curve.target, curve.Evaluate(time));
                sk->skeleton().SetColor(c);
            }
            break;
        case Shape::Active: {
            const bool on = curve.Evaluate(time) >= 0.5f;
            // Calls SetActive only on a change, not on every sample.
            if (object->activeSelf() != on) object->SetActive(on);
            break;
        }
        case Shape::Sprite:
            if (auto* sr = static_cast<SpriteRenderer*>(t.component.Get())) {
                const std::string* sprite = curve.SpriteAt(time);
                // Compares addresses, not text: while the curve keeps returning the same key, the
                // sprite is left alone, so one set by other code in the meantime stays until
                // another key is reached.
                if (sprite && sprite != t.lastSprite) {
                    if (sr->sprite.path != *sprite) sr->SetSprite(*sprite);
                    t.lastSprite = sprite;
                }
            }
            break;
        case Shape::Float:
        case Shape::Int:
        case Shape::Bool:
            if (Component* c = t.component.Get()) {
                const float v = curve.Evaluate(time);
                // Int fields round to the nearest value, so 1.6 becomes 2 where a plain cast would
                // give 1; bools switch at 0.5.
                const nlohmann::json j = t.shape == Shape::Float ? nlohmann::json(v)
                                         : t.shape == Shape::Int ? nlohmann::json(int(std::lround(v)))
                                                                 : nlohmann::json(v >= 0.5f);
                t.field->read(*c, j, Quiet());
            }
            break;
        case Shape::Channel: {
            Group& g = groups_[size_t(t.group)];
            // Changes only the stored value. The component sees it in the loop below, once all
            // channels are in, so four colour curves cause one field write instead of four.
            g.value[size_t(curve.channel)] = curve.Evaluate(time);
            g.dirty = true;
            break;
        }
        case Shape::None: break;
        }
    }
    for (Group& g : groups_) {
        if (!g.dirty) continue;
        g.dirty = false;
        if (Component* c = g.component.Get()) g.field->read(*c, g.value, Quiet());
    }
}

// Walks the components in order and invokes the handler on each living one whose type registers
// that name. The result is 0 when nobody handled the event. A float 2.6 reaches an Int handler as
// 3; arguments other than int or float are passed on unconverted.
int SendAnimationEvent(GameObject& object, const std::string& handler, const ArgValue& arg) {
    int called = 0;
    // By index: a handler may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        const TypeInfo* type = c->type();
        const HandlerInfo* h = type ? type->FindHandler(handler) : nullptr;
        if (!h || !c->IsAlive()) continue;
        // Numbers are handed over in the kind the handler takes.
        if (h->arg == ArgKind::Int && std::holds_alternative<float>(arg))
            h->invoke(*c, ArgValue(int(std::lround(std::get<float>(arg)))));
        else if (h->arg == ArgKind::Float && std::holds_alternative<int>(arg))
            h->invoke(*c, ArgValue(float(std::get<int>(arg))));
        else
            h->invoke(*c, arg);
        ++called;
    }
    return called;
}

}  // namespace engine
