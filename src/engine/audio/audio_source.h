#pragma once

#include "engine/devices/audio_device.h"
#include "engine/scene/component.h"

namespace sb {

// Plays a clip, named by its asset path: "audio/sound_click.wav". It falls silent when deactivated or destroyed.
class AudioSource final : public Component {
public:
    explicit AudioSource(std::string clipPath = {}) : clip(std::move(clipPath)) {}

    // Starts `clip` from the beginning, cutting off the last Play.
    void Play();
    void Stop();
    // Whether the last Play still sounds.
    bool IsPlaying() const;
    // Plays a clip to its end, over whatever else is playing.
    void PlayOneShot(std::string_view oneShot) const;

    void Awake() override;
    void OnDisable() override { Stop(); }

    std::string clip;
    float volume = 1;
    bool loop = false;

private:
    AudioDevice::Voice voice_ = 0;
};

// Plays a clip to its end, whatever becomes of the caller.
void PlayClip(std::string_view clip, float volume);

}  // namespace sb
