/*
 * Turns each frame's pointer and key state into counters, log lines, sounds and scene changes that
 * the tests can read back. Registration makes the components and their fields reachable by name. A
 * press lives across several Updates, carried from its start to its release by PointerProbe's
 * private fields, while the other probes answer single events: a key, waking or starting.
 */
#include "Probes.h"

#include <fmt/format.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/automation/Driver.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/ScreenLocator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"

namespace automationtest {

using namespace engine;

namespace {
// Initialising this constant is what registers the type. The counters are listed beside the
// settings so that checks can read them by name, as in `expect field Token PointerProbe dropPoint
// [1, 1]`.
const auto kPointer = Register<PointerProbe>("PointerProbe")
                          .Field("radius", &PointerProbe::radius)
                          .Field("follow", &PointerProbe::follow)
                          .Field("sound", &PointerProbe::sound)
                          .Field("rolls", &PointerProbe::rolls)
                          .Field("loadAfterTaps", &PointerProbe::loadAfterTaps)
                          .Field("loadScene", &PointerProbe::loadScene)
                          .Field("downs", &PointerProbe::downs)
                          .Field("ups", &PointerProbe::ups)
                          .Field("dragFrames", &PointerProbe::dragFrames)
                          .Field("heldSeconds", &PointerProbe::heldSeconds)
                          .Field("dropPoint", &PointerProbe::dropPoint);
const auto kKey = Register<KeyProbe>("KeyProbe").Field("panel", &KeyProbe::panel);
const auto kBoot = Register<BootProbe>("BootProbe");
const auto kMusic = Register<MusicProbe>("MusicProbe").Field("music", &MusicProbe::music);

// With no main camera the point comes back unchanged, still in pixels.
Vec2 WorldOf(Vec2 screen) {
    Camera* cam = Camera::main();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
}
}  // namespace

// Press, hold and release are handled in this order in one call, so a tap that starts and ends
// within a frame still counts as one down and one up.
void PointerProbe::Update() {
    const Vec2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        const auto at = ScreenPointOf(gameObject());
        if (at && Vec2::Distance(*at, mouse) <= radius) {
            pressed_ = true;
            held_ = 0;
            // Starting from the press point keeps the press frame from counting as a drag.
            last_ = mouse;
            ++downs;
        }
    }
    if (!pressed_) return;
    if (Input::GetMouseButton(0)) {
        held_ += Time::deltaTime;
        if (!(mouse == last_)) ++dragFrames;
        if (follow) transform().SetPosition(Vec3(WorldOf(mouse), 0));
    }
    // Positions are compared once a frame, so several moves within one frame add 1 to dragFrames.
    last_ = mouse;
    if (!Input::GetMouseButtonUp(0)) return;
    pressed_ = false;
    ++ups;
    heldSeconds = held_;
    dropPoint = WorldOf(mouse);
    if (!sound.empty()) Audio::Play(sound);
    if (rolls) LogInfo(fmt::format("roll {}", Random::Range(0, 1000000)));
    // Testing for equality opens the scene on that one tap and not on later ones; 0 turns it off.
    if (loadAfterTaps > 0 && ups == loadAfterTaps) World::Instance().LoadScene(loadScene);
}

void KeyProbe::Update() {
    if (Input::GetKeyDown(Key::Escape))
        if (GameObject* p = panel.Get()) p->SetActive(!p->activeSelf());
    if (Input::GetKeyDown(Key::F10)) LogInfo("f10 pressed");
    if (Input::GetKeyDown(Key::F11)) World::Instance().quitRequested = true;
    if (Input::GetKeyDown(Key::Space)) LogError("space is not a key this room takes");
}

void BootProbe::Awake() {
    int chapter = -1;
    SaveFile::Load(SaveSettings{kGameSaveFile}, "chapter", chapter);
    LogInfo(fmt::format("woke with volume {} and chapter {}", Preferences::Instance().GetFloat("volume", -1), chapter));
}

void MusicProbe::Start() { Audio::PlayMusic(music); }

}  // namespace automationtest
