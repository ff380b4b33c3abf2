/*
 * Puts a picked glass above the others, checks it against its place when asked, and ends the level
 * once all of them stand. OnGlassClick records the glass in recordDragItem and OnCheckPosition
 * reads it, so a pick has to come before a check. When each entry of glassSc stands, the wall goes
 * up and "GlassFadeOut" starts; LevelPass then shows the leaf and reports the pass.
 */
#include "game/levelcontroller/Level23Controller.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/levelitem/Level23Items.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level23Controller> Registration() {
    engine::Register<Level23Controller> r("Level23Controller");
    LevelInfomationFields(r)
        .Field("glass", &Level23Controller::glass)
        .Field("glassPassPos", &Level23Controller::glassPassPos)
        .Field("glassSc", &Level23Controller::glassSc)
        .Field("distance", &Level23Controller::distance)
        .Field("leaf", &Level23Controller::leaf)
        .Field("dontTouchWall", &Level23Controller::dontTouchWall)
        .Field("doAnim", &Level23Controller::doAnim)
        .Field("paperAnim", &Level23Controller::paperAnim)
        .Field("order", &Level23Controller::order)
        .Field("colliderPos", &Level23Controller::colliderPos)
        .Field("recordDragItem", &Level23Controller::recordDragItem)
        .Handler("LevelPass", &Level23Controller::LevelPass);
    return r;
}
const auto kReg = Registration();

constexpr int32_t kMaxOrder = 32767;
constexpr float kZStep = 0.00001f;
constexpr float kPassDelay = 4.0f;  // the leaf falls first

}  // namespace

// The result indexes both glass and glassPassPos, so those lists must follow the order of the
// names: "Glass3" gives 2 and uses the third entry of each.
int Level23Controller::GlassIndex(const std::string& name) {
    static constexpr const char* kNames[kGlassCount] = {"Glass1", "Glass2", "Glass3", "Glass4", "Glass5", "Glass6"};
    for (int i = 0; i < kGlassCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

void Level23Controller::OnGlassClick(Level23Glass& picked) {
    // Counts up by one for each pick, from 3 to 4 at first, and goes back to 1 after 32767.
    order = order >= kMaxOrder ? 1 : order + 1;
    if (engine::SpriteRenderer* ren = picked.spriteRen.Get()) ren->sortingOrder = order;
    // Each pick takes the next lower z: 0 for the first, then -0.00001. Only z changes, so the
    // glass stays where it is on screen.
    colliderPos -= kZStep;
    engine::Transform& t = picked.transform();
    const engine::Vec3 p = t.position();
    t.SetPosition({p.x, p.y, colliderPos});
    recordDragItem = &picked.gameObject();
}

void Level23Controller::OnCheckPosition() {
    engine::GameObject* item = recordDragItem.Get();
    if (!item) return;
    const int index = GlassIndex(item->name());
    // Stays at 99 for an unknown name or a missing place, far outside the default distance.
    float gap = kNotAGlass;
    if (index >= 0 && size_t(index) < glass.size() && size_t(index) < glassPassPos.size()) {
        engine::GameObject* g = glass[size_t(index)].Get();
        engine::GameObject* place = glassPassPos[size_t(index)].Get();
        // Measured in x and y only, because OnGlassClick keeps changing z.
        if (g && place) gap = (g->transform().position().xy() - place->transform().position().xy()).Length();
    }
    // The limit is strict: at the default distance a gap of 0.49 stands and 0.5 does not. A miss
    // leaves isStand as it was.
    if (gap < distance)
        if (auto* sc = item->GetComponent<Level23Glass>()) sc->isStand = true;

    // all_of is true for an empty list, so without the first test a level with no glasses listed
    // would finish at once. An empty handle counts as not standing.
    const bool allStand = !glassSc.empty() && std::all_of(glassSc.begin(), glassSc.end(), [](const auto& sc) {
        const Level23Glass* g = sc.Get();
        return g && g->isStand;
    });
    // The wall takes every touch from here on, but a release already under way still lands here.
    if (!allStand || isFading_) return;
    isFading_ = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    if (engine::Animator* paper = paperAnim.Get()) paper->SetEnabled(false);
    engine::Tweens::Play("GlassFadeOut");
}

void Level23Controller::LevelPass() {
    // Each glass's fade may report its end here; the leaf falls once.
    if (isPassing_) return;
    isPassing_ = true;
    StartSequence(ShowLeaf());
    OnLevelPass(kPassDelay);
}

engine::Sequence Level23Controller::ShowLeaf() {
    engine::GameObject* l = leaf.Get();
    // A missing leaf or skeleton ends only this sequence; LevelPass still reports the pass.
    if (!l) co_return;
    l->SetActive(true);
    auto* skeleton = l->GetComponent<engine::SkeletonComponent>();
    if (!skeleton) co_return;
    // Hidden for the two frames before its animation has posed it.
    engine::Color tint = skeleton->skeleton().color();
    tint.a = 0;
    skeleton->SetColor(tint);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Looked up again, since the leaf or its skeleton may have gone during the two frames.
    if (engine::GameObject* still = leaf.Get())
        if (auto* s = still->GetComponent<engine::SkeletonComponent>()) {
            tint.a = 1;
            s->SetColor(tint);
        }
}

}  // namespace Amberlane::Level
