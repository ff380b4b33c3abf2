/*
 * Times how long the flame stays in a trigger and lights the matching candle. The trigger
 * callbacks start and reset the count, Update adds to timer and calls OpenFire at openFireTime.
 * GetFireState is tried after a lighting with the hand free and at each release, and goes on only
 * when both candles burn.
 */
#include "game/levelitem/Level53Fire.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/levelcontroller/Level53Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level53Fire>("Level53Fire")
                      .Field("lv53Ctrl", &Level53Fire::lv53Ctrl)
                      .Field("leftFire", &Level53Fire::leftFire)
                      .Field("rightFire", &Level53Fire::rightFire)
                      .Field("openFireTime", &Level53Fire::openFireTime)
                      .Field("timer", &Level53Fire::timer)
                      .Field("isTimer", &Level53Fire::isTimer)
                      .Field("isLeftFire", &Level53Fire::isLeftFire)
                      .Field("isRightFire", &Level53Fire::isRightFire)
                      .Field("enterFireName", &Level53Fire::enterFireName)
                      .Field("isClick", &Level53Fire::isClick)
                      .Handler("OnClickDown", &Level53Fire::OnClickDown)
                      .Handler("OnClickUp", &Level53Fire::OnClickUp)
                      .Handler("GetFireState", &Level53Fire::GetFireState);

constexpr float kCandleFade = 2;  // seconds

}  // namespace

void Level53Fire::Start() { engine::Audio::Play("L53_Candle"); }

void Level53Fire::OnClickDown() { isClick = true; }

void Level53Fire::OnClickUp() {
    isClick = false;
    GetFireState();
}

void Level53Fire::OnTriggerEnter2D(engine::Collider2D& other) {
    enterFireName = other.gameObject().name();
    isTimer = true;
}

void Level53Fire::OnTriggerExit2D(engine::Collider2D&) {
    isTimer = false;
    // Leaving early loses the time: with openFireTime at 1, a stay of 0.6 seconds and then another
    // of 0.6 light nothing.
    timer = 0;
}

void Level53Fire::Update() {
    if (!isTimer) return;
    timer += float(engine::Time::deltaTime);
    if (timer >= openFireTime) OpenFire();
}

void Level53Fire::OpenFire() {
    // One stay lights once: Update does nothing more until a trigger is entered again.
    isTimer = false;
    timer = 0;
    if (enterFireName == kRightWick) {
        if (engine::GameObject* fire = rightFire.Get()) fire->SetActive(true);
        isRightFire = true;
    } else if (enterFireName == kLeftWick) {
        if (engine::GameObject* fire = leftFire.Get()) fire->SetActive(true);
        isLeftFire = true;
    }
    engine::Audio::Play("L53_Ignite");
    // Held, the hand may still be on its way to the other wick: the release decides.
    if (!isClick) GetFireState();
}

void Level53Fire::GetFireState() {
    // The usual case while only one candle burns; a release then changes nothing here.
    if (!isLeftFire || !isRightFire) return;
    if (Level53Controller* ctrl = lv53Ctrl.Get()) ctrl->HideHand();
    // Ends the sound begun in Start, fading it over kCandleFade.
    engine::Audio::Stop("L53_Candle", kCandleFade);
}

}  // namespace Amberlane::Level
