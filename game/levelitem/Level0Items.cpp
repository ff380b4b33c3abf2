/*
 * Runs the prologue's props: a photo to scratch, a crying boy, a body pulled up, a fan, a rope and
 * a zooming camera. The photo, the boy and the body finish through EndStage, which hands a delay
 * to the Level0Controller; the photo waits for the player, the other two run on timed sequences.
 * The fan and the camera react to scene handlers, and the rope adjusts its drag each frame. Tweens
 * that can be restarted are kept in members so that a new call can find the old one.
 */
#include "game/levelitem/Level0Items.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace Amberlane::Level {
namespace {

const auto kPhoto = engine::Register<Level0Photo>("Level0Photo")
                        .Field("lv0Ctrl", &Level0Photo::lv0Ctrl)
                        .Field("scratchCard", &Level0Photo::scratchCard)
                        .Field("eraseProgress", &Level0Photo::eraseProgress)
                        .Field("passPerCent", &Level0Photo::passPerCent)
                        .Field("progress", &Level0Photo::progress)
                        .Field("recordProgress", &Level0Photo::recordProgress)
                        .Field("isPass", &Level0Photo::isPass);

const auto kCryboy = engine::Register<Level0Cryboy>("Level0Cryboy")
                         .Field("level0Controller", &Level0Cryboy::level0Controller)
                         .Field("cryboyWaitTime", &Level0Cryboy::cryboyWaitTime)
                         .Handler("OnTouched", &Level0Cryboy::OnTouched);

const auto kDeadBody = engine::Register<Level0DeadBody>("Level0DeadBody")
                           .Field("lv0Ctrl", &Level0DeadBody::lv0Ctrl)
                           .Field("anim", &Level0DeadBody::anim)
                           .Field("time", &Level0DeadBody::time);

const auto kFan = engine::Register<Level0Fan>("Level0Fan")
                      .Field("anim", &Level0Fan::anim)
                      .Field("time", &Level0Fan::time)
                      .Handler("OnPlay", &Level0Fan::OnPlay);

const auto kRope = engine::Register<Level0Rope>("Level0Rope").Field("drag", &Level0Rope::drag);

const auto kCamera = engine::Register<Level0Camera>("Level0Camera")
                         .Field("lv0Camera", &Level0Camera::lv0Camera)
                         .Field("blackScreen", &Level0Camera::blackScreen)
                         .Field("time1", &Level0Camera::time1)
                         .Field("time2", &Level0Camera::time2)
                         .Field("time3", &Level0Camera::time3)
                         .Field("decrease1", &Level0Camera::decrease1)
                         .Field("decrease2", &Level0Camera::decrease2)
                         .Field("increase1", &Level0Camera::increase1)
                         .Field("iniSize", &Level0Camera::iniSize)
                         .Field("size", &Level0Camera::size)
                         .Handler("SetSize1", &Level0Camera::SetSize1)
                         .Handler("SetSize2", &Level0Camera::SetSize2)
                         .Handler("SetSize3", &Level0Camera::SetSize3);

// A finger on the screen, wherever it is: the cover's own flag drops as soon as the finger
// slides off its edge, and the photo must not end while the finger is still down.
bool FingerDown() {
    // The count comes first because touch 0 exists only while something touches the screen. Only
    // that first touch is looked at.
    if (engine::Input::touchCount() == 0) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Cancelled;
}

// Without a controller the stage does not end; the error names the item's path so that the unset
// handle can be found in the scene.
void EndStage(const engine::Handle<Level0Controller>& controller, float delay, const engine::Component& item) {
    if (Level0Controller* c = controller.Get()) c->SetStatus(delay);
    else engine::LogError("[Level0] No Level0Controller to end the stage of \"" + item.gameObject().Path() + "\"");
}

}  // namespace

// ---- Level0Photo ----

void Level0Photo::Awake() {
    engine::ScratchSurface* reporter = eraseProgress.Get();
    if (!reporter) {
        engine::LogError("[Level0Photo] No erase-progress reporter on \"" + gameObject().Path() + "\"");
        return;
    }
    // Progress reaches Update only through this listener, so without a reporter it stays at its
    // starting value and the photo does not finish.
    reporter->onEraseProgress.AddListener(*this, [this](float fraction) { OnEraseProgress(fraction); });
}

void Level0Photo::OnEraseProgress(float fraction) {
    // The reporter sends a fraction while passPerCent is a percentage: 0.805 becomes 80.5, which
    // is past the default 80.
    progress = fraction * 100;
    // A report that repeats the last value makes no sound.
    if (progress != recordProgress) {
        recordProgress = progress;
        engine::Audio::Play(K_AUDIO_SCRATCH);  // each step of the erase is heard
    }
}

void Level0Photo::Update() {
    const engine::ScratchSurface* card = scratchCard.Get();
    const bool scratching = (card && card->isScratching()) || FingerDown();
    // Tested every frame and not in the progress report, because lifting the finger does not
    // change the progress. Exactly 80 is not enough at the default, and isPass keeps the stage
    // from being ended again on the next frame.
    if (progress > passPerCent && !scratching && !isPass) {
        isPass = true;
        if (engine::ScratchSurface* c = scratchCard.Get()) c->Disable();
        EndStage(lv0Ctrl, 1, *this);
    }
}

// ---- Level0Cryboy ----

void Level0Cryboy::Awake() { homeY_ = transform().localPosition().y; }

void Level0Cryboy::OnTouched() {
    // One sob at a time: taps during the hop are not stacked on it.
    if (sob_.IsActive()) return;
    engine::Audio::Play(K_AUDIO_SOB);
    // Put back on the home height first, since the tween starts from the current position and its
    // second loop returns there.
    transform().SetLocalPosition({transform().localPosition().x, homeY_, transform().localPosition().z});
    // Two yoyo loops make one hop: 0.12 seconds up by 0.18, then 0.12 down, 0.24 seconds in all.
    // For that time IsActive turns further taps away.
    sob_ = engine::Tween::LocalMoveY(transform(), homeY_ + kSobHeight, kSobTime)
               .SetEase(engine::Ease::OutQuad)
               .SetLoops(2, engine::LoopType::Yoyo);
}

void Level0Cryboy::OnEnable() { engine::Audio::Play(K_AUDIO_CRY, 1.0f, 0.0f, 0.0f); }

void Level0Cryboy::OnDisable() { engine::Audio::Stop(K_AUDIO_CRY, kCryFadeOut); }

void Level0Cryboy::Start() { StartSequence(WaitThenEnd()); }

engine::Sequence Level0Cryboy::WaitThenEnd() {
    co_await engine::Wait(cryboyWaitTime);
    // He cries on until his stage is switched off.
    EndStage(level0Controller, 0, *this);
}

// ---- Level0DeadBody ----

void Level0DeadBody::Start() { StartSequence(PullUp()); }

engine::Sequence Level0DeadBody::PullUp() {
    co_await engine::Wait(kFirstPullWait);
    // The animator's status runs from 1 to 4, one step per pull, and the wait after each step also
    // follows the last one. With the default times the stage end is requested after 2.5 + 4 *
    // 1.333 = 7.832 seconds, with a further delay of 2.
    for (int i = 1; i <= kPulls; ++i) {
        if (engine::Animator* a = anim.Get()) a->SetInteger(K_STATUS, i);
        engine::Audio::Play(K_AUDIO_PULL);
        co_await engine::Wait(time);
    }
    EndStage(lv0Ctrl, 2, *this);
}

// ---- Level0Fan ----

void Level0Fan::OnPlay() {
    engine::Animator* a = anim.Get();
    if (!a) {
        engine::LogError("[Level0Fan] No animator to spin on \"" + gameObject().Path() + "\"");
        return;
    }
    a->SetEnabled(true);
    // The speed is zeroed after enabling so the fan starts from rest, also when OnPlay is called
    // on a fan already turning.
    a->speed = 0;
    // An earlier spin-up still running would write the same speed as the new one.
    spinUp_.Kill();
    spinUp_ = engine::Tween::To(
        a, [a] { return a->speed; }, [a](float v) { a->speed = v; }, 1.0f, time);
    engine::Audio::Play(K_AUDIO_FAN);
}

void Level0Fan::OnDisable() { engine::Audio::Stop(K_AUDIO_FAN, kFanFadeOut); }

// ---- Level0Rope ----

void Level0Rope::Update() {
    Function::Drag* d = drag.Get();
    if (!d) return;
    // Rewritten every frame: the next hold step may only take the cord further down.
    d->maxLimit = {0, transform().localPosition().y};
    // With the cord at -3 the drag may range from -14.4 to -3; once the cord is at -5, the upper
    // end is -5.
    d->minLimit = {0, kLowest};
}

// ---- Level0Camera ----

void Level0Camera::Start() {
    // The camera's own size replaces the iniSize field, so all zoom steps are relative to how the
    // camera is set up in the scene.
    if (engine::Camera* cam = lv0Camera.Get()) iniSize = cam->orthographicSize;
    else engine::LogError("[Level0Camera] No camera to zoom on \"" + gameObject().Path() + "\"");
    size = iniSize;
}

void Level0Camera::SetSize1() {
    // Measured from iniSize, while the two later steps change the current size, so the handlers
    // have to run in order. With a start of 10 and steps of 2, 3 and 5 the targets are 8, 5 and
    // 10.
    size = iniSize - decrease1;
    ZoomTo(time1, engine::Ease::OutQuad, kFrameScale1);
}

void Level0Camera::SetSize2() {
    size -= decrease2;
    ZoomTo(time2, engine::Ease::InOutQuad, kFrameScale2);
}

void Level0Camera::SetSize3() {
    size += increase1;
    ZoomTo(time3, engine::Ease::InOutQuad, kFrameScale3);
}

void Level0Camera::ZoomTo(float duration, engine::Ease ease, float frameScale) {
    // A zoom that starts before the last one ended takes over from where it is.
    zoom_.Kill();
    frame_.Kill();
    // The target is the stored size, not the camera's momentary one, so cutting a zoom short does
    // not shift where the next one ends. Camera and frame share duration and ease to move in step.
    if (engine::Camera* cam = lv0Camera.Get()) zoom_ = engine::Tween::CameraSize(*cam, size, duration).SetEase(ease);
    if (engine::GameObject* frame = blackScreen.Get())
        frame_ = engine::Tween::Scale(frame->transform(), frameScale, duration).SetEase(ease);
}

}  // namespace Amberlane::Level
