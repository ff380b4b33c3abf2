/*
 * A drag puzzle in three steps. OnPictureClick brings the taken portrait to the front and
 * remembers it in recordDragItem; OnCheckPosition, on release, uses that portrait's name to find
 * its place and hangs it there if it is near enough; CheckAnswer then looks at the whole set and
 * passes the level. A click has to come before its check, as the check learns what was dropped
 * only from recordDragItem.
 */
#include "game/levelcontroller/Level10Controller.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Registry.h"
#include "game/levelitem/Level10Picture.h"

namespace Amberlane::Level {
namespace {

// A function rather than one chained expression, because LevelInfomationFields needs a named
// registration to add the base class's fields to.
engine::Register<Level10Controller> Registration() {
    engine::Register<Level10Controller> r("Level10Controller");
    LevelInfomationFields(r)
        .Field("item", &Level10Controller::item)
        .Field("itemAnswerPos", &Level10Controller::itemAnswerPos)
        .Field("dislimit", &Level10Controller::dislimit)
        .Field("dontouchWall", &Level10Controller::dontouchWall)
        .Field("lightAnim", &Level10Controller::lightAnim)
        .Field("recordDragItem", &Level10Controller::recordDragItem)
        .Field("pictureOrder", &Level10Controller::pictureOrder)
        .Field("pictureColliderPos", &Level10Controller::pictureColliderPos)
        .Handler("OnCheckPosition", &Level10Controller::OnCheckPosition);
    return r;
}
const auto kReg = Registration();

// The position of a name here is its index into both item and itemAnswerPos, so the order must
// match the lists set in the scene.
constexpr std::array<std::string_view, 4> kNames = {"Bro1", "Bro2", "Mom", "Father"};
constexpr int32_t kMaxOrder = 32767;
constexpr float kColliderStep = 0.00001f;
constexpr float kPassDelay = 3;  // the lamp warms the wall first

Level10Picture* PictureOf(const engine::Handle<engine::GameObject>& o) {
    return o ? o->GetComponent<Level10Picture>() : nullptr;
}

}  // namespace

void Level10Controller::OnPictureClick(engine::SpriteRenderer* renderer, engine::GameObject& portrait) {
    // Starting from the default 5, the first portrait taken gets 6 and the next 7; after 32767 the
    // count starts again at 1.
    pictureOrder = pictureOrder >= kMaxOrder ? 1 : pictureOrder + 1;
    if (renderer) renderer->sortingOrder = pictureOrder;
    // Its collider comes in front of the others too, for the next touch.
    pictureColliderPos -= kColliderStep;
    engine::Vec3 p = portrait.transform().position();
    // Only z changes, so the portrait does not jump under the finger. From the default 0.00001 the
    // first one taken goes to about 0, the next to about -0.00001.
    p.z = pictureColliderPos;
    portrait.transform().SetPosition(p);
    recordDragItem = &portrait;
}

void Level10Controller::OnCheckPosition() {
    engine::GameObject* dropped = recordDragItem.Get();
    const auto* found = dropped ? std::find(kNames.begin(), kNames.end(), dropped->name()) : kNames.end();
    const size_t index = size_t(found - kNames.begin());
    // An empty handle or an unknown name ends up as index 4 and is stopped by the first test; the
    // size tests cover lists shorter than the four names.
    if (found != kNames.end() && index < item.size() && index < itemAnswerPos.size()) {
        engine::GameObject* portrait = item[index].Get();
        engine::GameObject* place = itemAnswerPos[index].Get();
        if (portrait && place) {
            const engine::Vec3 at = portrait->transform().position();
            const engine::Vec3 to = place->transform().position();
            // Measured in x and y only, since z is just the stacking depth. With the default 0.5,
            // being off by 0.3 on both axes (about 0.42) hangs the portrait, while 0.4 on both
            // (about 0.57) leaves it where it was dropped.
            if (engine::Vec2::Distance(at.xy(), to.xy()) < dislimit) {
                if (Level10Picture* picture = PictureOf(item[index])) picture->isStand = true;
                // Close enough hangs it straight on its place.
                portrait->transform().SetPosition({to.x, to.y, at.z});
            }
        }
    }
    CheckAnswer();
}

void Level10Controller::CheckAnswer() {
    // Every release checks; the last portrait hung passes the level once.
    if (isPass_ || item.empty()) return;
    // An empty handle, or an object with no Level10Picture, counts as not hung and so holds the
    // level back. The empty list is ruled out above because all_of is true for nothing, which
    // would pass the level at the first release.
    const bool allHang = std::all_of(item.begin(), item.end(), [](const auto& o) {
        const Level10Picture* picture = PictureOf(o);
        return picture && picture->isStand;
    });
    if (!allHang) return;
    isPass_ = true;
    // The wall goes up at once, while the pass itself waits three seconds for the lamp.
    if (engine::GameObject* wall = dontouchWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
    if (engine::Animator* light = lightAnim.Get()) light->SetTrigger("IsOpen");
}

}  // namespace Amberlane::Level
