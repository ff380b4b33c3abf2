/*
 * Counts trigger enters and exits in occupants and repaints the sprite after each change, so the
 * colour follows from the count alone.
 */
#include "tools/sample/SampleTriggerPad.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"

namespace sample {

namespace {
const auto kReg = engine::Register<SampleTriggerPad>("SampleTriggerPad")
                      .Field("idleColor", &SampleTriggerPad::idleColor)
                      .Field("litColor", &SampleTriggerPad::litColor)
                      .Field("enterSound", &SampleTriggerPad::enterSound)
                      .Field("occupants", &SampleTriggerPad::occupants);
}  // namespace

void SampleTriggerPad::Paint() {
    // A count keeps the pad lit when one of two occupants leaves. Without a sprite only the colour
    // is skipped.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = occupants > 0 ? litColor : idleColor;
}

// Applies the colour for the starting count before any trigger event.
void SampleTriggerPad::Start() { Paint(); }

void SampleTriggerPad::OnTriggerEnter2D(engine::Collider2D&) {
    ++occupants;
    if (!enterSound.empty()) engine::Audio::Play(enterSound);
    Paint();
}

void SampleTriggerPad::OnTriggerExit2D(engine::Collider2D&) {
    // An exit without a counted enter leaves the count at 0.
    if (occupants > 0) --occupants;
    Paint();
}

}  // namespace sample
