/*
 * Turns slider moves into mixer volumes and stores both in the preferences. A move passes through
 * SliderToDecibels to a setter, which caps the level, remembers it in its field and hands it to
 * the mixer group. Saving writes the remembered decibels and the slider positions under separate
 * keys, and Start reads them back before it listens for moves.
 */
#include "game/ui/AudioUI.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"

namespace Amberlane::UI {
namespace {

const auto kReg = engine::Register<AudioUI>("AudioUI")
                      .Field("musicSlider", &AudioUI::musicSlider)
                      .Field("sfxSlider", &AudioUI::sfxSlider)
                      .Field("musicVolume", &AudioUI::musicVolume)
                      .Field("sfxVolume", &AudioUI::sfxVolume)
                      .Handler("SetMusicVolume", &AudioUI::SetMusicVolume)
                      .Handler("SetSFXVolume", &AudioUI::SetSFXVolume)
                      .Handler("OnMusicBarValueChanged", &AudioUI::OnMusicBarValueChanged)
                      .Handler("OnSFXBarValueChanged", &AudioUI::OnSFXBarValueChanged)
                      .Handler("SaveSoundVolumeData", &AudioUI::SaveSoundVolumeData)
                      .Handler("SaveSliderValue", &AudioUI::SaveSliderValue);

// At most 0 dB; a value that isn't a number is silence.
float Clamped(float v) {
    // Tested first because std::min(v, 0.f) would hand a NaN straight back: a comparison with NaN
    // is false.
    if (std::isnan(v)) return engine::AudioLibrary::kSilentDecibels;
    return std::min(v, 0.f);
}

}  // namespace

float AudioUI::SliderToDecibels(float v) {
    // Written as !(v > 0) so that NaN is caught along with zero and negatives; isfinite then stops
    // positive infinity.
    if (!(v > 0) || !std::isfinite(v)) return engine::AudioLibrary::kSilentDecibels;
    // The logarithm is the natural one: 0.5 gives about -13.9 and 0.75 about -5.75. A position
    // above 1 gives a positive result, which the setters cut to 0.
    return 20.f * std::log(v);
}

void AudioUI::SetMusicVolume(float v) {
    musicVolume = Clamped(v);
    engine::Audio::SetGroupDecibels(K_MIXER_MUSIC, musicVolume);
}

void AudioUI::SetSFXVolume(float v) {
    sfxVolume = Clamped(v);
    engine::Audio::SetGroupDecibels(K_MIXER_SFX, sfxVolume);
}

void AudioUI::OnMusicBarValueChanged(float v) { SetMusicVolume(SliderToDecibels(v)); }
void AudioUI::OnSFXBarValueChanged(float v) { SetSFXVolume(SliderToDecibels(v)); }

void AudioUI::SaveSoundVolumeData() {
    auto& prefs = engine::Preferences::Instance();
    prefs.SetFloat(K_SFX_VOLUME, sfxVolume);
    prefs.SetFloat(K_MUSIC_VOLUME, musicVolume);
    SaveSliderValue();
}

// Stores positions only, so calling it alone leaves the saved decibels as they were. A missing
// slider keeps its earlier stored position.
void AudioUI::SaveSliderValue() {
    auto& prefs = engine::Preferences::Instance();
    if (const engine::Slider* music = musicSlider.Get()) prefs.SetFloat(K_MUSIC_SLIDER_VALUE, music->Value());
    if (const engine::Slider* sfx = sfxSlider.Get()) prefs.SetFloat(K_SFX_SLIDER_VALUE, sfx->Value());
}

void AudioUI::Start() {
    const auto& prefs = engine::Preferences::Instance();
    engine::Slider* music = musicSlider.Get();
    engine::Slider* sfx = sfxSlider.Get();
    if (music) music->SetValue(prefs.GetFloat(K_MUSIC_SLIDER_VALUE, kDefaultSliderValue));
    if (sfx) sfx->SetValue(prefs.GetFloat(K_SFX_SLIDER_VALUE, kDefaultSliderValue));
    // Runs whether or not the sliders exist, so the fields and the mixer get their levels even on
    // a panel without them.
    SetMusicVolume(prefs.GetFloat(K_MUSIC_VOLUME, kDefaultDecibels));
    SetSFXVolume(prefs.GetFloat(K_SFX_VOLUME, kDefaultDecibels));
    // Only now: restoring the sliders above must not recompute the stored volumes.
    if (music) music->onValueChanged.AddListener(*this, [this](float v) { OnMusicBarValueChanged(v); });
    if (sfx) sfx->onValueChanged.AddListener(*this, [this](float v) { OnSFXBarValueChanged(v); });
}

}  // namespace Amberlane::UI
