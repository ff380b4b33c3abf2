/*
 * Start looks the skeleton up once and stores it in the handle that type selects; LateUpdate reads
 * the handle for the current type and writes the tint. The type must therefore be set before
 * Start: switching it later selects a handle that was never filled, and the tint stops.
 */
#include "game/function/Armature_Color.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const bool kTypeNames = engine::RegisterEnum<Armature_Color::ArmatureType>(
    {{"SkeletonStateDriven", 0}, {"SkeletonDirect", 1}});

const auto kReg = engine::Register<Armature_Color>("Armature_Color")
                      // "type" names the component in scene files, so the kind goes by this name.
                      .Field("armatureType", &Armature_Color::type)
                      .Field("color", &Armature_Color::color);

}  // namespace

void Armature_Color::Start() {
    if (type == ArmatureType::SkeletonStateDriven) stateDriven_ = GetComponent<engine::SkeletonComponent>();
    else if (type == ArmatureType::SkeletonDirect) direct_ = GetComponent<engine::SkeletonComponent>();
}

void Armature_Color::LateUpdate() {
    engine::SkeletonComponent* skeleton = nullptr;
    if (type == ArmatureType::SkeletonStateDriven) skeleton = stateDriven_.Get();
    else if (type == ArmatureType::SkeletonDirect) skeleton = direct_.Get();
    // Written every frame, so a colour set on the skeleton elsewhere lasts until the next
    // LateUpdate.
    if (skeleton) skeleton->SetColor(color);
}

}  // namespace Amberlane::Function
