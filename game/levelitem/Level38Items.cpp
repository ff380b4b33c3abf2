/*
 * Sheds a fern's spores a few at a time as it is dragged to and fro, until none is left.
 * InstantiateSeed has to run first: it fills the seeds list, which Update drains through
 * ReleaseSeeds and OnCheckSeedCount tests for the end. A released spore leaves the list, falls
 * under physics and is destroyed by its own timer. Once the list is empty, isOut stops further
 * shaking, the controller's event is raised and the hand slides away before the big seed is asked
 * for.
 */
#include "game/levelitem/Level38Items.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/controller/DirectionController.h"

namespace Amberlane::Level {
namespace {

using Controller::Direction;

const auto kSeedReg = engine::Register<Level38Seed>("Level38Seed").Field("rb", &Level38Seed::rb);

engine::Register<Level38Grass> GrassRegistration() {
    engine::Register<Level38Grass> r("Level38Grass");
    r.Field("lv38Ctrl", &Level38Grass::lv38Ctrl)
        .Field("anim", &Level38Grass::anim)
        .Field("drag", &Level38Grass::drag)
        .Field("minOutSeed", &Level38Grass::minOutSeed)
        .Field("maxOutSeed", &Level38Grass::maxOutSeed)
        .Field("moveAmount", &Level38Grass::moveAmount)
        .Field("buble", &Level38Grass::buble)
        .Field("seed", &Level38Grass::seed)
        .Field("isOut", &Level38Grass::isOut)
        .Field("recordDirection", &Level38Grass::recordDirection)
        .Field("audioRecordDirection", &Level38Grass::audioRecordDirection)
        .Handler("InstantiateSeed", &Level38Grass::InstantiateSeed)
        .Handler("OnCheckSeedCount", &Level38Grass::OnCheckSeedCount);
    return r;
}
const auto kGrassReg = GrassRegistration();

constexpr float kSeedLife = 5;       // seconds after falling
constexpr float kHandDelay = 2;      // seconds before the hand withdraws
constexpr float kHandTime = 3;
constexpr float kHandAwayY = -31;    // local y

}  // namespace

void Level38Seed::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void Level38Seed::Fall(engine::Vec2 velocity, float life) {
    // Detached before it falls, so the slot's motion no longer carries it.
    transform().SetParent(nullptr);
    // Fall may be called before Start has run, so the body is looked up here as well.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->simulated = true;
        body->velocity = velocity;
    }
    // Set even when no body was found, so such a spore still goes away.
    After(life, [this] { engine::Destroy(&gameObject()); });
}

void Level38Grass::InstantiateSeed() {
    engine::GameObject* original = seed.Get();
    // Without a template the method leaves filled_ unset, so a later call can still fill the
    // slots.
    if (!original || filled_) return;
    filled_ = true;
    for (const auto& slot : buble) {
        engine::GameObject* at = slot.Get();
        if (!at) continue;
        engine::GameObject* made = engine::World::Instance().Instantiate(*original, &at->transform());
        if (!made) continue;
        made->transform().SetLocalPosition({0, 0, 0});
        made->SetActive(true);
        // Only copies carrying a Level38Seed are counted; others stay in their slot and do not
        // hold up the end.
        if (auto* s = made->GetComponent<Level38Seed>()) seeds.emplace_back(s);
    }
}

void Level38Grass::Update() {
    if (isOut) return;
    const Direction direction = Controller::DirectionController::ImmediateDirection();
    const Function::Drag* d = drag.Get();
    // The size of the horizontal drag counts, not its sign: with 0.05, a step of -0.06 is a shake
    // and 0.04 is not. Without a drag component nothing is shed.
    const bool held = d && std::fabs(d->MovementAmount().x) > moveAmount;
    // Spores fall on a change of direction, not for as long as the drag lasts: starting from none,
    // held frames of right, right, left shed twice.
    if (held && direction != recordDirection) {
        ReleaseSeeds();
        recordDirection = direction;
    }
    if (direction != audioRecordDirection && direction != Direction::none) {
        if (direction == Direction::right || direction == Direction::left) {
            engine::Audio::Play("L38_SorusGrass");
            SetSway(direction == Direction::right, direction == Direction::left, false);
            audioRecordDirection = direction;
        }
    } else if (direction == Direction::none) {
        SetSway(false, false, true);
        // Forgetting the direction at rest lets the next shake shed even if it goes the same way
        // as the last one.
        recordDirection = Direction::none;
    }
}

void Level38Grass::SetSway(bool right, bool left, bool none) {
    engine::Animator* a = anim.Get();
    if (!a) return;
    a->SetBool(K_IS_RIGHT, right);
    a->SetBool(K_IS_LEFT, left);
    a->SetBool(K_IS_NONE, none);
}

void Level38Grass::ReleaseSeeds() {
    // Spores destroyed elsewhere are dropped first, so the size used below counts live ones.
    std::erase_if(seeds, [](const engine::Handle<Level38Seed>& s) { return !s; });
    // The upper bound is left out, so the defaults 1 and 3 give one or two spores.
    int n = engine::Random::Range(minOutSeed, maxOutSeed);
    // Capped by what is left, which also keeps the draw below from ever running on an empty list.
    n = std::min(n, int(seeds.size()));
    for (int k = 0; k < n; ++k) {
        const int at = engine::Random::Range(0, int(seeds.size()));
        Level38Seed* s = seeds[size_t(at)].Get();
        seeds.erase(seeds.begin() + at);
        // Both parts of the velocity are whole numbers from 0 to 9, so a spore never starts
        // leftward or downward.
        if (s) s->Fall({float(engine::Random::Range(0, 10)), float(engine::Random::Range(0, 10))}, kSeedLife);
    }
}

// The end is reached once: later shakes' animations find the fern already bare.
void Level38Grass::OnCheckSeedCount() {
    if (!filled_ || isOut || !seeds.empty()) return;
    // Set before the event is raised, so a listener that leads back here stops at the guard above.
    isOut = true;
    Level38Controller* ctrl = lv38Ctrl.Get();
    if (!ctrl) return;
    ctrl->OnSeedOutComplete.Invoke();
    engine::Collider2D* hand = ctrl->handCollider.Get();
    if (!hand) return;
    hand->SetEnabled(false);
    // The big seed is asked for 2 + 3 = 5 seconds after this point, when the delayed slide ends.
    engine::Tween::LocalMoveY(hand->transform(), kHandAwayY, kHandTime)
        .SetDelay(kHandDelay)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([ctrl] { ctrl->OnInstantiateBigSeed(); });
}

}  // namespace Amberlane::Level
