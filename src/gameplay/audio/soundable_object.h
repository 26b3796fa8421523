#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"

namespace sb {

// Marks a member with the name of the clip it plays.
struct SoundClipAttribute {
    std::string name;
};

// An object's own clips by name, with a limit on how fast one-shots may follow each other.
class SoundableObject final : public Component {
public:
    struct SoundName {
        std::string name;
        // An asset path.
        std::string clip;
    };

    void Awake() override { Audio(); }

    // Empty when there is none of that name.
    std::string GetAudioClip(std::string_view name) const;
    // An ignorable one is dropped when it comes too soon; any other plays, and counts towards the limit.
    void PlayOneShot(std::string_view name, bool ignorable);
    void Play(std::string_view name) { PlayOnSource(name, false); }
    void PlayLoopSound(std::string_view name) { PlayOnSource(name, true); }

    std::vector<SoundName> sounds;
    float oneShotCoolDown = 0.1f;
    int maxOneShotsPerSecond = 5;

private:
    AudioSource& Audio() const;
    void PlayOnSource(std::string_view name, bool loop) const;

    double lastOneShotTime_ = 0;
    double lastOneShotCountTime_ = 0;
    int lastOneShotCount_ = 0;
};

}  // namespace sb
