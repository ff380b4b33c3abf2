/*
 * Turns a touch and a drop into a move between two pans and home. OnWeightClick records the
 * touched weight, and OnGetHitInfo moves it between the three lists, keeps their counts in step,
 * shifts the beam's target angle through TurnBeam and hands out slots through Reslot. Update eases
 * the beam towards that angle and tests for the solution. Start has to fill the lists before that
 * test means anything, and each weight's currentStandName must agree with the list it is in.
 */
#include "game/levelcontroller/Level5Controller.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/function/Drag.h"
#include "game/levelitem/Level5Weight.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;
using engine::Handle;
using Function::Drag;

engine::Register<Level5Controller> Registration() {
    engine::Register<Level5Controller> r("Level5Controller");
    LevelInfomationFields(r)
        .Field("centralLibar", &Level5Controller::centralLibar)
        .Field("passColliderWall", &Level5Controller::passColliderWall)
        .Field("babyLeft", &Level5Controller::babyLeft)
        .Field("babyRight", &Level5Controller::babyRight)
        .Field("dad", &Level5Controller::dad)
        .Field("mom", &Level5Controller::mom)
        .Field("libracircleLeft_SpawnArray", &Level5Controller::libracircleLeft_SpawnArray)
        .Field("libracircleRight_SpawnArray", &Level5Controller::libracircleRight_SpawnArray)
        .Field("libracircleLeftList", &Level5Controller::libracircleLeftList)
        .Field("libracircleRightList", &Level5Controller::libracircleRightList)
        .Field("originalList", &Level5Controller::originalList)
        .Field("rotateWeight", &Level5Controller::rotateWeight)
        .Field("generalMultiple", &Level5Controller::generalMultiple)
        .Field("particularMultiple", &Level5Controller::particularMultiple)
        .Field("rotateZ", &Level5Controller::rotateZ)
        .Field("recordWeight", &Level5Controller::recordWeight)
        .Field("libracircleRightCount", &Level5Controller::libracircleRightCount)
        .Field("libracircleLeftCount", &Level5Controller::libracircleLeftCount)
        .Field("originalCount", &Level5Controller::originalCount)
        .Field("oncePass", &Level5Controller::oncePass)
        .Handler("OnWeightClick", &Level5Controller::OnWeightClick)
        .Handler("OnGetHitInfo", &Level5Controller::OnGetHitInfo);
    return r;
}
const auto kReg = Registration();

constexpr float kBeamTime = 1;    // seconds the beam takes to settle
constexpr float kPassDelay = 2;   // the beam levels out first
constexpr int kMaxOnPan = 4;      // slot layouts per pan

// Left, Right and Home double as indexes 0, 1 and 2 into the arrays of counts and lists in
// OnGetHitInfo, so their order must match there. None has no entry and has to be ruled out before
// indexing.
enum class Place { Left, Right, Home, None };

// Matches whole names exactly; an object with another name gives None, which OnGetHitInfo treats
// as no move.
Place PlaceOf(std::string_view name) {
    if (name == Level5Controller::kLeftPan) return Place::Left;
    if (name == Level5Controller::kRightPan) return Place::Right;
    if (name == Level5Controller::kHomeArea) return Place::Home;
    return Place::None;
}

const char* NameOf(Place place) {
    switch (place) {
        case Place::Left: return Level5Controller::kLeftPan;
        case Place::Right: return Level5Controller::kRightPan;
        case Place::Home: return Level5Controller::kHomeArea;
        case Place::None: break;
    }
    return "";
}

Level5Weight* WeightOf(GameObject* o) { return o ? o->GetComponent<Level5Weight>() : nullptr; }

// Glues each weight of `list` to its slot in the layout for that many weights.
void SlotOnPan(const std::vector<Handle<GameObject>>& list, int count,
               const std::vector<Handle<GameObject>>& layouts) {
    // The layout depends on how many weights share the pan: 3 weights use entry 2, and its
    // children 0 to 2 go to the weights in list order. A count outside 1 to 4, or one without a
    // layout, leaves the current targets untouched.
    if (count < 1 || count > kMaxOnPan || count > int(layouts.size())) return;
    GameObject* layout = layouts[size_t(count - 1)].Get();
    if (!layout) return;
    const auto& slots = layout->transform().children();
    for (int b = 0; b < count && b < int(list.size()) && b < int(slots.size()); ++b)
        if (GameObject* w = list[size_t(b)].Get())
            if (Drag* drag = w->GetComponent<Drag>()) drag->connectTarget = &slots[size_t(b)]->gameObject();
}

}  // namespace

// The four weights share one callback, which receives only the object that was hit. Which weight
// was dropped is known from recordWeight alone, so the touch has to be reported before the drop.
void Level5Controller::Awake() {
    for (GameObject* w : {babyLeft.Get(), babyRight.Get(), dad.Get(), mom.Get()}) {
        Drag* drag = w ? w->GetComponent<Drag>() : nullptr;
        if (drag) drag->OnHitInfoCallBack.AddListener(*this, [this](GameObject* info) { OnGetHitInfo(info); });
    }
}

void Level5Controller::Start() {
    LevelInfomation::Start();
    // Who stands where at the start comes from the weights themselves: left empty, the home
    // list would call the puzzle solved the moment "BabyLeft" alone reached a pan.
    libracircleLeftList.clear();
    libracircleRightList.clear();
    originalList.clear();
    for (GameObject* w : {babyLeft.Get(), babyRight.Get(), dad.Get(), mom.Get()}) {
        Level5Weight* weight = WeightOf(w);
        if (!weight) continue;
        switch (PlaceOf(weight->currentStandName)) {
            case Place::Left: libracircleLeftList.emplace_back(w); break;
            case Place::Right: libracircleRightList.emplace_back(w); break;
            case Place::Home: originalList.emplace_back(w); break;
            case Place::None: break;
        }
    }
    // The counts are kept apart from the lists, so a change to one must be made to the other. The
    // beam's angle is not worked out here: rotateZ has to suit the starting arrangement already,
    // since later moves only add to it.
    libracircleLeftCount = int32_t(libracircleLeftList.size());
    libracircleRightCount = int32_t(libracircleRightList.size());
    originalCount = int32_t(originalList.size());
    Reslot();
}

// An unknown name leaves the previous record in place.
void Level5Controller::OnWeightClick(const std::string& name) {
    if (name == "BabyLeft") recordWeight = babyLeft;
    else if (name == "BabyRight") recordWeight = babyRight;
    else if (name == "Dad") recordWeight = dad;
    else if (name == "Mom") recordWeight = mom;
}

void Level5Controller::OnGetHitInfo(GameObject* info) {
    if (!info) return;
    GameObject* w = recordWeight.Get();
    Level5Weight* weight = WeightOf(w);
    if (weight) {
        const Place from = PlaceOf(weight->currentStandName);
        const Place to = PlaceOf(info->name());
        // A drop on the place the weight came from, or on something that is no place, changes no
        // list and no tilt. The weight still gets its slot back from Reslot below.
        if (from != Place::None && to != Place::None && from != to) {
            int32_t* counts[] = {&libracircleLeftCount, &libracircleRightCount, &originalCount};
            std::vector<Handle<GameObject>>* lists[] = {&libracircleLeftList, &libracircleRightList, &originalList};
            --*counts[int(from)];
            ++*counts[int(to)];
            // Removal goes by name, so the four weights need distinct names. The new place gets
            // the weight at the end, which gives it the last slot there.
            std::erase_if(*lists[int(from)], [&](const Handle<GameObject>& o) { return o && o->name() == w->name(); });
            lists[int(to)]->emplace_back(w);
            weight->currentStandName = NameOf(to);
            // Towards the side that gains, and twice as far when one side also loses.
            const bool toLeft = to == Place::Left || (from == Place::Right && to == Place::Home);
            // With the default factors, home to pan turns the beam by 0.12 degrees and pan to pan
            // by 0.24, because one side loses what the other gains. For "BabyLeft" these are 0.36
            // and 0.72.
            const float multiple = (from != Place::Home && to != Place::Home) ? 2.f : 1.f;
            TurnBeam(*w, toLeft ? Turn::Left : Turn::Right, multiple);
        }
    }
    // Forgotten after each handled drop, so a later hit without a new touch cannot move the same
    // weight again.
    recordWeight.Reset();
    Reslot();
}

// Changes only the target angle; Update does the turning. Left is positive. "BabyLeft" on the left
// adds 0.36 and the three others on the right take off 0.12 each, so the solved arrangement adds
// up to no tilt.
void Level5Controller::TurnBeam(const GameObject& weight, Turn turn, float multiple) {
    engine::Audio::Play("L5_Libra");
    const float f = weight.name() == "BabyLeft" ? particularMultiple : generalMultiple;
    const float step = rotateWeight * f * multiple;
    rotateZ.z += turn == Turn::Left ? step : -step;
}

// Runs over all three lists, not just the moved weight: when a pan goes from 3 weights to 2, those
// that stay need slots from another layout. Weights at home follow their own original target
// again.
void Level5Controller::Reslot() {
    for (const auto& o : originalList)
        if (Level5Weight* weight = WeightOf(o.Get()))
            if (Drag* drag = o->GetComponent<Drag>()) drag->connectTarget = weight->originalFollowTarget;
    SlotOnPan(libracircleLeftList, libracircleLeftCount, libracircleLeft_SpawnArray);
    SlotOnPan(libracircleRightList, libracircleRightCount, libracircleRight_SpawnArray);
}

void Level5Controller::Update() {
    if (GameObject* beam = centralLibar.Get()) {
        // Restarted every frame, so the beam eases towards the latest target.
        beamTween_.Kill();
        beamTween_ = engine::Tween::Rotate(beam->transform(), rotateZ.z, kBeamTime);
    }
    if (!originalList.empty() || oncePass) return;
    Level5Weight* baby = WeightOf(babyLeft.Get());
    if (!baby) return;
    // A count of 1 could be any weight, so the name of the pan "BabyLeft" stands on is compared
    // too. With nobody at home, the others are then on the opposite pan.
    const bool aloneRight = libracircleRightCount == 1 && baby->currentStandName == kRightPan;
    const bool aloneLeft = libracircleLeftCount == 1 && baby->currentStandName == kLeftPan;
    if (!aloneRight && !aloneLeft) return;
    // Update keeps running after the solution, so this is set first to keep the pass from being
    // requested on every frame.
    oncePass = true;
    if (GameObject* wall = passColliderWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
