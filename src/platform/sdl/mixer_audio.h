#pragma once

#include <memory>

#include "engine/devices/audio_device.h"
#include "platform/storage/asset_files.h"

namespace sb {

// Sound through SDL_mixer. Clips are held in memory, except ".ogg" music, which is streamed, one piece at a time.
// The output is opened for the first clip; without one the game is silent.
class MixerAudio final : public AudioDevice {
public:
    explicit MixerAudio(const AssetFiles& files);
    ~MixerAudio() override;

    void Load(std::string_view clip) override;
    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) override;

private:
    class Output;

    // Null when there is no audio device.
    Output* Open();

    const AssetFiles& files_;
    std::unique_ptr<Output> output_;
    bool hasTriedToOpen_ = false;
};

}  // namespace sb
