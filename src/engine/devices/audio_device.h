#pragma once

#include <cstdint>
#include <string_view>

namespace sb {

// Plays clips by asset path, such as "audio/sound_click.wav".
class AudioDevice {
public:
    // One playing of a clip. 0 is none, and no number is given out twice.
    using Voice = std::uint64_t;

    virtual ~AudioDevice() = default;

    // Makes the clip ready to play without delay.
    virtual void Load(std::string_view clip) = 0;
    virtual Voice Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) = 0;
};

}  // namespace sb
