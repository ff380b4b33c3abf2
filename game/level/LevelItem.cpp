#include "game/level/LevelItem.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/SaveController.h"
#include "game/ui/UI_PressFeedback.h"

namespace Amberlane::Level {
namespace {

using Controller::DeveloperManager;
using Controller::SaveController;

const auto kReg = engine::Register<LevelItem>("LevelItem")
                      .Field("atlas", &LevelItem::atlas)
                      .Field("ren", &LevelItem::ren)
                      .Field("maskRen", &LevelItem::maskRen)
                      .Field("mask", &LevelItem::mask)
                      .Field("sprite_Feedback", &LevelItem::sprite_Feedback)
                      .Field("sporLightState", &LevelItem::sporLightState)
                      .Handler("UpdateItem", &LevelItem::UpdateItem)
                      .Handler("OnClickDown", &LevelItem::OnClickDown)
                      .Handler("OnClickUp", &LevelItem::OnClickUp);

constexpr int kFirstPainting = 1;  // always lit: nothing before it lights it

// Writes id as three digits ("7" -> "007") without building a temporary string.
void AppendThreeDigits(std::string& out, int id) {
    if (id < 0) {
        out.push_back('-');
        id = -id;
    }
    if (id >= 1000) {
        out.append(std::to_string(id));
        return;
    }
    out.push_back(char('0' + id / 100));
    out.push_back(char('0' + id / 10 % 10));
    out.push_back(char('0' + id % 10));
}

}  // namespace

void LevelItem::Awake() {
    // Room for every id of the atlas, so recycling a painting never grows the path.
    picture_.reserve(atlas.size() + 16);
}

void LevelItem::UpdateItem(int id) {
    levelId_ = id;
    picture_.clear();
    picture_.append(atlas);
    if (!picture_.empty() && picture_.back() != '/') picture_.push_back('/');
    AppendThreeDigits(picture_, id);
    picture_.append(".svg");
    if (engine::SpriteRenderer* picture = ren.Get()) picture->sprite.path = picture_;

    // The developer's switches show every painting as it is, covers and all.
    if (DeveloperManager::IsDeveloperMode() || DeveloperManager::IsOpenLevel()) return;

    sporLightState = id == kFirstPainting || SaveController::instance().GetSpotLightState(id);
    engine::SpriteRenderer* cover = maskRen.Get();
    if (!cover) return;
    if (sporLightState) {
        cover->sprite.path.clear();  // keeps its room for the next cover
        return;
    }
    if (mask.empty()) {
        if (!warnedNoCover_) engine::LogWarning("[LevelItem] No covers for \"" + gameObject().Path() + "\"");
        warnedNoCover_ = true;
        cover->sprite.path.clear();
        return;
    }
    // The draw stops one short of the end: the last cover of the list never comes up.
    const int index = mask.size() == 1 ? 0 : engine::Random::Range(0, int(mask.size()) - 1);
    cover->sprite.path = mask[size_t(index)].path;
}

void LevelItem::OnClickDown() {
    if (!sporLightState) return;
    if (UI::UI_PressFeedback* feedback = sprite_Feedback.Get()) feedback->OnPressDown();
}

void LevelItem::OnClickUp() {
    if (UI::UI_PressFeedback* feedback = sprite_Feedback.Get()) feedback->OnPressUp();
}

}  // namespace Amberlane::Level
