#pragma once
// The two volume sliders of the settings panel. Slider positions and decibels are stored
// apart and restored apart (the stored decibels win at start-up); a slider move reaches the
// mixer at once and is written only when the panel closes or SaveSoundVolumeData is called.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Slider;
}

namespace Amberlane::UI {

class AudioUI : public engine::Component {
public:
    static constexpr const char* K_MUSIC_SLIDER_VALUE = "MusicSliderValue";
    static constexpr const char* K_SFX_SLIDER_VALUE = "SFXSliderValue";
    static constexpr const char* K_MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* K_SFX_VOLUME = "SFXVolume";
    static constexpr const char* K_MIXER_MUSIC = "musicVolume";
    static constexpr const char* K_MIXER_SFX = "sfxVolume";
    static constexpr float kDefaultSliderValue = 0.75f;
    static constexpr float kDefaultDecibels = -5.f;

    engine::Handle<engine::Slider> musicSlider;
    engine::Handle<engine::Slider> sfxSlider;
    float musicVolume = kDefaultDecibels;  // decibels last applied, never above 0
    float sfxVolume = kDefaultDecibels;

    // Decibels for a slider position: 20 ln(v), 0 at 1. A position at or below 0 (or not a
    // number) is silence, not minus infinity, so it can be stored.
    static float SliderToDecibels(float v);

    void SetMusicVolume(float v);
    void SetSFXVolume(float v);
    void OnMusicBarValueChanged(float v);
    void OnSFXBarValueChanged(float v);
    void SaveSoundVolumeData();
    void SaveSliderValue();

    void Start() override;
};

}  // namespace Amberlane::UI
