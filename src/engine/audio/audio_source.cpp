/*
 * Plays clips through the engine's audio device, each source keeping the voice of its last Play so
 * that it can be stopped or asked about. One-shots keep no voice, so Stop does not reach them.
 */
#include "engine/audio/audio_source.h"

#include "engine/engine.h"

namespace sb {
namespace {

AudioDevice& Device() {
    return Engine::Get().devices.audio;
}

}  // namespace

void AudioSource::Awake() {
    if (clip.empty()) return;
    if (!Engine::Get().devices.files.Exists(clip)) return Resources::Get().ReportMissing(clip);
    Device().Load(clip);
}

void AudioSource::Play() {
    Stop();
    if (!clip.empty()) voice_ = Device().Play(clip, volume, loop);
}

void AudioSource::Stop() {
    // Clearing the voice as it is stopped makes a second Stop do nothing.
    if (voice_ != 0) Device().Stop(std::exchange(voice_, 0));
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && Device().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::string_view oneShot) const {
    PlayClip(oneShot, volume);
}

void PlayClip(std::string_view clip, float volume) {
    if (!clip.empty() && volume > 0) Device().Play(clip, volume, false);
}

}  // namespace sb
