#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "framework/singleton.h"

namespace sb {

enum class KyAudioType { Sound, Music };

// Plays the game's effects and music by name, as far as the player's two switches allow. A name that was never loaded
// plays nothing.
class KyAudioManager final : public SingletonMono<KyAudioManager> {
public:
    static constexpr char kTemplateFolder[] = "Prefabs/Audio/";
    static constexpr char kMainMusic[] = "music_main";
    static constexpr std::array kSounds{
        "sound_switch", "sound_switch_special", "sound_coin01",         "sound_coin02",    "sound_fire01",
        "sound_fire02", "sound_fire03",         "sound_fire_laser",     "sound_fire_nuke", "sound_fire_powerup",
        "sound_hit01",  "sound_hit_nuke",       "sound_enable_powerup", "sound_levelup",
    };

    void LoadMusic();
    void LoadSound();
    // Makes a source from its template, in place of any of that name.
    void Load(KyAudioType type, std::string_view audioName);

    // Repeated calls overlap.
    void PlaySound(std::string_view audioName) const;
    // At most two coins ring at once.
    void PlaySoundCoin() const;

    // From the start, even if it is playing.
    void PlayMusic(std::string_view audioName, bool loop = true) const;
    void StopMusic(std::string_view audioName) const;
    void StopMusic() const;

private:
    using Sources = std::map<std::string, Ref<AudioSource>, std::less<>>;

    static AudioSource* Find(const Sources& pool, std::string_view audioName);

    Sources soundPool_;
    Sources musicPool_;
};

}  // namespace sb
