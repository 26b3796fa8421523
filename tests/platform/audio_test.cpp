/*
 * Plays sounds through the mixer on SDL's dummy driver and checks that a voice stands for one
 * playing sound rather than for its channel, and that failures end in silence and a single log
 * line.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/sdl/mixer_audio.h"
#include "support/sandbox.h"

namespace sb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kClick = "audio/sound_click.wav";

class Audio : public testing::Test {
protected:
    // This body runs after the mixer is built. That is early enough, because the device is opened
    // at the first use, which also lets the last test name another driver.
    Audio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    test::LogCapture log;
    AssetFiles files{SEABRAWL_BAKED_ASSETS};
    MixerAudio audio{files};
};

TEST_F(Audio, AStaleVoiceNeverStopsTheSoundThatTookItsPlace) {
    const auto music = audio.Play("audio/music_main.ogg", 1, true);
    const auto first = audio.Play(kClick, 1, true);
    audio.Stop(first);
    const auto second = audio.Play(kClick, 1, true);
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));

    // More sounds than channels: the newest is still heard, and so is the music.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(audio.IsPlaying(audio.Play(kClick, 1, true)));
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(Audio, AMissingClipIsOneLine) {
    // The second attempt must stay quiet, or a sound repeated in play would flood the log.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(audio.Play("audio/none.wav", 1, false), 0u);
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("audio/none.wav")));
}

TEST_F(Audio, NoDeviceIsOneLineAndSilence) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    audio.Load(kClick);
    EXPECT_FALSE(audio.IsPlaying(audio.Play(kClick, 1, true)));
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("No audio device")));
}

}  // namespace
}  // namespace sb
