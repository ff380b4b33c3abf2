#include "engine/install/Install.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/App.h"
#include "engine/audio/AudioService.h"
#include "engine/automation/Recorder.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/base/Service.h"
#include "engine/console/ConsoleSystem.h"
#include "engine/console/LogConsole.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/ScreenLocator.h"
#include "engine/core/System.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pick.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteCache.h"
#include "engine/tween/Particles.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallEngine() {
    static bool installed = false;
    if (installed) return;
    installed = true;

    // Frame systems, in frame order: input -> pointer events -> fixed steps -> Update ->
    // sequences -> animation, skeletons, tweens, particles -> LateUpdate -> render ->
    // end-of-frame sequences -> destroys and loads (the world runs the phases between).
    InstallSystem(SystemOrder::UiPointer, UiSystem::Instance());
    InstallSystem(SystemOrder::WorldPointer, PointerEventSystem());
    InstallSystem(SystemOrder::Physics, PhysicsWorld::Get());
    InstallSystem(SystemOrder::Animation, AnimationSystem::Instance());
    InstallSystem(SystemOrder::Tweens, TweenSystem::Instance());
    InstallSystem(SystemOrder::Particles, ParticleSystemRunner());
    InstallSystem(SystemOrder::Render, RenderSystem());
    InstallSystem(SystemOrder::Console, ConsoleSystem());

    // Services, in the order they start (they stop in reverse): the drawing pass stops last,
    // while the platform's renderer is still alive.
    InstallService(RenderService());
    InstallService(AudioService());
    InstallService(ConsoleService());

    // Drawing: the canvases over the world; a scene's load frame also makes the sprites its
    // animations switch to.
    RegisterOverlayPass(UI::kOverlayOrder, UiSystem::DrawOverlay);
    SetLoadFrameHook([](RenderContext& ctx) { AnimationSystem::Instance().PrepareKeyedSprites(ctx); });
    // Picking: a press on a raycast target never reaches the colliders beneath it.
    SetPointerBlockedQuery(UI::IsPointerOverBlockingUI);
    // Where an object is on screen for scripts and tests: its UI rect, else its collider.
    AddScreenLocator(UiSystem::RectScreenPoint);
    AddScreenLocator(Physics2D::ColliderScreenPoint);
    SetPointerReceiverQuery(UiSystem::PointerReceiver);
    SetPressTargetQuery(UiSystem::PressTarget);

    // Asset references in scene files are checked by kind.
    AssetCatalog::RegisterKind(SpriteAsset::kKind, SpriteCache::Check);
    AssetCatalog::RegisterKind(AnimatorControllerAsset::kKind, [](std::string_view path, std::string& why) {
        return LoadController(path, why) != nullptr;
    });
    AssetCatalog::RegisterKind(SkeletonDataAsset::kKind, [](std::string_view path, std::string& why) {
        return LoadSkeletonData(path, why) != nullptr;
    });

    // The app's backends: screenshots and input scripts (--script).
    App::RegisterScreenshotWriter(WriteLastFrame);
    App::RegisterScriptDriver([](const AppOptions& options, std::string& error) -> std::unique_ptr<FrameDriver> {
        return ScriptRunner::FromFile(options.script, error);
    });
    LogConsole::Instance().SetRecordingSource([] {
        const SessionRecorder* recorder = SessionRecorder::Current();
        return recorder ? recorder->Text() : std::string();
    });
    App::RegisterRecorder([](const AppOptions& options, std::unique_ptr<FrameDriver> inner,
                             std::string& error) -> std::unique_ptr<FrameDriver> {
        return SessionRecorder::Create(options.record, std::move(inner), error);
    });
}

}  // namespace engine
