/*
 * Looks up an object's clips by name and plays them on that object's AudioSource, either as
 * rate-limited one-shots or as the source's current clip.
 */
#include "gameplay/audio/soundable_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace sb {

std::string SoundableObject::GetAudioClip(std::string_view name) const {
    const auto found = std::ranges::find(sounds, name, &SoundName::name);
    return found == sounds.end() ? std::string() : found->clip;
}

void SoundableObject::PlayOneShot(std::string_view name, bool ignorable) {
    const double now = Time::RealTime();
    // The count restarts with each whole second of the clock. By the defaults, one-shots at 3.0,
    // 3.2, 3.4, 3.6 and 3.8 use up second 3: an ignorable one at 3.95 is dropped, one at 4.05
    // plays.
    const bool isSameSecond = std::floor(now) == std::floor(lastOneShotCountTime_);
    const bool isTooSoon =
        now - lastOneShotTime_ < oneShotCoolDown || (isSameSecond && lastOneShotCount_ >= maxOneShotsPerSecond);
    const std::string clip = GetAudioClip(name);
    // Returning here leaves the count and times alone, so a dropped or unknown sound does not hold
    // back later ones.
    if ((ignorable && isTooSoon) || clip.empty()) return;

    Audio().PlayOneShot(clip);
    if (isSameSecond) {
        ++lastOneShotCount_;
    } else {
        lastOneShotCountTime_ = now;
        lastOneShotCount_ = 1;
    }
    lastOneShotTime_ = now;
}

AudioSource& SoundableObject::Audio() const {
    return Object().GetOrAdd<AudioSource>();
}

void SoundableObject::PlayOnSource(std::string_view name, bool loop) const {
    AudioSource& audio = Audio();
    audio.loop = loop;
    audio.clip = GetAudioClip(name);
    audio.Play();
}

}  // namespace sb
