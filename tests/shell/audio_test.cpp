/*
 * Plays effects, coins, music and one-shots against the test audio device, then checks what it was
 * asked to play and what is still playing. The first test turns the profile's sound and music
 * switches; the second moves time on to probe the one-shot limit.
 */
#include <gmock/gmock.h>

#include "gameplay/audio/audio_manager.h"
#include "gameplay/audio/soundable_object.h"
#include "profile/player_profile.h"
#include "support/game_test.h"

namespace sb {
namespace {

using Audio = test::GameTest;
using testing::ElementsAre;

TEST_F(Audio, EachSwitchSilencesItsOwnKindAndTwoCoinsRingAtMost) {
    Boot();
    const KyAudioManager& audio = KyAudioManager::Instance();
    // Clearing the log first makes each call report only its own round, in the order played.
    const auto playAll = [&] {
        devices.audio.played.clear();
        audio.PlaySound("sound_hit01");
        audio.PlaySound("no_such_sound");
        for (int coin = 0; coin < 3; ++coin) audio.PlaySoundCoin();
        audio.PlayMusic("music_main");
        return devices.audio.played;
    };

    Profile().SetSound(false);
    EXPECT_THAT(playAll(), ElementsAre("audio/music_main.ogg"));
    EXPECT_THAT(playAll(), ElementsAre("audio/music_main.ogg"));
    EXPECT_EQ(devices.audio.playing.size(), 1u) << "music restarts, and never doubles";
    audio.StopMusic();
    EXPECT_TRUE(devices.audio.playing.empty());

    Profile().SetSound(true);
    Profile().SetMusic(false);
    EXPECT_THAT(playAll(), ElementsAre("audio/sound_hit01.wav", "audio/sound_coin01.wav", "audio/sound_coin02.wav"));
}

TEST_F(Audio, IgnorableOneShotsKeepToTheirLimit) {
    auto& object = GameObject::Create("Gun").Add<SoundableObject>();
    object.sounds = {{"fire", "audio/sound_fire01.wav"}};
    const auto count = [&] { return std::exchange(devices.audio.played, {}).size(); };

    Wait(1.05);
    object.PlayOneShot("unknown", true);
    for (int i = 0; i < 10; ++i) object.PlayOneShot("fire", true);
    EXPECT_EQ(count(), 1u);
    // The shot above and these six tries span 0.9 s: four more pass, which makes five, and two are
    // refused.
    for (int i = 0; i < 6; ++i) {
        Wait(0.15);
        object.PlayOneShot("fire", true);
    }
    EXPECT_EQ(count(), 4u) << "five in one second";
    // A shot that is not ignorable sounds even with the limit reached.
    object.PlayOneShot("fire", false);
    EXPECT_EQ(count(), 1u);
    // Now 1.05 s after the first shot, a place is free again.
    Wait(0.15);
    object.PlayOneShot("fire", true);
    EXPECT_EQ(count(), 1u);
}

}  // namespace
}  // namespace sb
