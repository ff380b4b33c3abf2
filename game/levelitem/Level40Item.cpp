/*
 * Cycles a renderer through a list of sprites, with status as the index that taps advance and Show
 * applies.
 */
#include "game/levelitem/Level40Item.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level40Item>("Level40Item")
                      .Field("ren", &Level40Item::ren)
                      .Field("mark", &Level40Item::mark)
                      .Field("status", &Level40Item::status)
                      .Handler("OnClick", &Level40Item::OnClick);

}  // namespace

void Level40Item::Start() { Show(); }

void Level40Item::OnClick() {
    if (mark.empty()) return;
    // With three marks, status runs 0, 1, 2 and then 0 again.
    status = status + 1 >= int32_t(mark.size()) ? 0 : status + 1;
    Show();
}

void Level40Item::Show() {
    if (mark.empty()) return;
    // A registered field may hold an index outside the list, so it is brought back before use.
    if (status < 0 || status >= int32_t(mark.size())) status = 0;
    if (engine::SpriteRenderer* r = ren.Get()) r->sprite = mark[size_t(status)];
}

}  // namespace Amberlane::Level
