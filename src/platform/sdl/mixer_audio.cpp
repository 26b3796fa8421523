/*
 * Plays clips through SDL_mixer and names each start with a new voice number, where 0 means that
 * nothing plays. The first Load or Play opens the Output, which keeps every clip it has loaded
 * until it is destroyed. Music has a single voice of its own, while other sounds share the mixer's
 * channels, and voices_ records which voice each channel last played.
 */
#include "platform/sdl/mixer_audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/log.h"
#include "platform/sdl/handles.h"

namespace sb {
namespace {

constexpr int kSampleRate = 44100;
// At 44100 samples a second, 1024 samples last about 23 milliseconds.
constexpr int kBufferSamples = 1024;
// Also the size of voices_, so that every channel number is an index into it.
constexpr int kChannelCount = 32;

// One of the two is set, or neither for a clip that could not be loaded.
struct Clip {
    std::unique_ptr<Mix_Chunk, Releaser<Mix_FreeChunk>> sound;
    std::unique_ptr<Mix_Music, Releaser<Mix_FreeMusic>> music;
};

}  // namespace

class MixerAudio::Output {
public:
    explicit Output(const AssetFiles& files)
        : files_(files),
          isOpen_(audio_.IsRunning() && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
        if (isOpen_) Mix_AllocateChannels(kChannelCount);
    }

    ~Output() {
        // Clips are freed while the mixer is still open. SDL's audio subsystem stops last, when
        // audio_ is destroyed after this body.
        clips_.clear();
        if (isOpen_) Mix_CloseAudio();
        Mix_Quit();
    }

    bool IsOpen() const { return isOpen_; }

    // The entry is made before the file is read, so a clip that fails stays in the map empty: it
    // is logged once and not tried again. References stay valid as more clips load, because a
    // std::map does not move its entries.
    const Clip& Load(std::string_view path) {
        if (const auto known = clips_.find(path); known != clips_.end()) return known->second;
        Clip& clip = clips_[std::string(path)];
        const std::string file = files_.Locate(path);
        if (path.ends_with(".ogg")) {
            clip.music.reset(Mix_LoadMUS(file.c_str()));
        } else {
            clip.sound.reset(Mix_LoadWAV(file.c_str()));
        }
        if (!clip.music && !clip.sound) Log::Error("Missing or unreadable sound: {}", path);
        return clip;
    }

    Voice Play(const Clip& clip, float volume, bool loop) {
        // Half volume gives level 64, as MIX_MAX_VOLUME is 128.
        const int level = static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME);
        // SDL_mixer takes -1 as endless repetition and 0 as playing once.
        const int repeats = loop ? -1 : 0;
        if (clip.music) {
            Mix_VolumeMusic(level);
            return musicVoice_ = Mix_PlayMusic(clip.music.get(), repeats) == 0 ? ++lastVoice_ : 0;
        }
        if (!clip.sound) return 0;
        // With every channel busy, the oldest sound gives way: it is the nearest to its end.
        int channel = Mix_GroupAvailable(-1);
        if (channel < 0) channel = Mix_GroupOldest(-1);
        if (channel < 0) return 0;
        // A channel keeps its volume from one sound to the next, so it is set for each.
        Mix_Volume(channel, level);
        // Overwriting the entry retires the old voice: if channel 3 passes from voice 7 to voice
        // 40, stopping 7 no longer touches it.
        return voices_[channel] = Mix_PlayChannel(channel, clip.sound.get(), repeats) >= 0 ? ++lastVoice_ : 0;
    }

    void Stop(Voice voice) {
        if (voice == musicVoice_) Mix_HaltMusic();
        if (const std::optional<int> channel = ChannelOf(voice)) Mix_HaltChannel(*channel);
    }

    bool IsPlaying(Voice voice) const {
        if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
        const std::optional<int> channel = ChannelOf(voice);
        return channel && Mix_Playing(*channel) != 0;
    }

private:
    std::optional<int> ChannelOf(Voice voice) const {
        const auto found = std::ranges::find(voices_, voice);
        return found == voices_.end() ? std::nullopt : std::optional(static_cast<int>(found - voices_.begin()));
    }

    const AssetFiles& files_;
    // Declared before isOpen_, whose initializer needs the subsystem already started.
    Subsystem audio_{SDL_INIT_AUDIO};
    bool isOpen_;
    std::map<std::string, Clip, std::less<>> clips_;
    std::array<Voice, kChannelCount> voices_{};
    Voice musicVoice_ = 0;
    Voice lastVoice_ = 0;
};

MixerAudio::MixerAudio(const AssetFiles& files) : files_(files) {}

MixerAudio::~MixerAudio() = default;

// Tries to open the device once. After a failure it keeps returning null, and the warning is not
// repeated.
MixerAudio::Output* MixerAudio::Open() {
    if (!std::exchange(hasTriedToOpen_, true)) {
        output_ = std::make_unique<Output>(files_);
        if (!output_->IsOpen()) {
            Log::Warning("No audio device, so the game is silent: {}", SDL_GetError());
            output_.reset();
        }
    }
    return output_.get();
}

void MixerAudio::Load(std::string_view clip) {
    if (Output* output = Open()) output->Load(clip);
}

AudioDevice::Voice MixerAudio::Play(std::string_view clip, float volume, bool loop) {
    Output* output = Open();
    return output ? output->Play(output->Load(clip), volume, loop) : 0;
}

void MixerAudio::Stop(Voice voice) {
    // Voice 0 is turned away here because it would match unused entries in voices_ and an unset
    // musicVoice_.
    if (output_ && voice != 0) output_->Stop(voice);
}

bool MixerAudio::IsPlaying(Voice voice) {
    return output_ && voice != 0 && output_->IsPlaying(voice);
}

}  // namespace sb
