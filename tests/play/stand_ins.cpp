/*
 * Keeps account of clips instead of sounding them: Play loads the clip, counts it and hands out a
 * new voice number, which is remembered only for a loop.
 */
#include "play/stand_ins.h"

#include "engine/engine.h"

namespace sb::play {

void SilentAudio::Load(std::string_view clip) {
    if (loaded_.contains(clip)) return;
    // Remembered before the check, so a missing clip is reported once.
    loaded_.emplace(clip);
    if (!Engine::Get().devices.files.Exists(clip)) Resources::Get().ReportMissing(std::string(clip));
}

AudioDevice::Voice SilentAudio::Play(std::string_view clip, float /*volume*/, bool loop) {
    Load(clip);
    ++timesPlayed[std::string(clip)];
    ++lastVoice_;
    if (loop) loops.emplace(lastVoice_, clip);
    return lastVoice_;
}

}  // namespace sb::play
