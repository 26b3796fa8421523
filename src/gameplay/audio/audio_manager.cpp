/*
 * Holds one AudioSource per clip name, in separate pools for effects and music. Load fills the
 * pools from templates, and the other methods look names up through Find. The player's switches
 * are read at the moment of playing, so a change takes effect with the next call.
 */
#include "gameplay/audio/audio_manager.h"

#include "engine/resources.h"
#include "profile/player_profile.h"

namespace sb {

void KyAudioManager::LoadMusic() {
    Load(KyAudioType::Music, kMainMusic);
}

void KyAudioManager::LoadSound() {
    for (const char* name : kSounds) Load(KyAudioType::Sound, name);
}

void KyAudioManager::Load(KyAudioType type, std::string_view audioName) {
    const Template* source = Resources::Get().LoadTemplate(std::string(kTemplateFolder).append(audioName));
    // Returns before the slot is touched, so a source already loaded under this name stays in use.
    if (!source) return;
    Ref<AudioSource>& slot = (type == KyAudioType::Music ? musicPool_ : soundPool_)[std::string(audioName)];
    // The old source sits on an object of its own, which would otherwise remain beside the new
    // one.
    if (slot) slot->Object().Destroy();
    slot = source->Instantiate(&Object()).Get<AudioSource>();
}

void KyAudioManager::PlaySound(std::string_view audioName) const {
    const AudioSource* source = Find(soundPool_, audioName);
    if (source && KyPlayerProfile::Instance().Sound()) source->PlayOneShot(source->clip);
}

void KyAudioManager::PlaySoundCoin() const {
    // The first idle source rings and ends the call; while both are busy, the new coin is silent.
    for (const char* name : {"sound_coin01", "sound_coin02"}) {
        AudioSource* source = Find(soundPool_, name);
        if (source && !source->IsPlaying() && KyPlayerProfile::Instance().Sound()) return source->Play();
    }
}

void KyAudioManager::PlayMusic(std::string_view audioName, bool loop) const {
    AudioSource* source = Find(musicPool_, audioName);
    if (!source || !KyPlayerProfile::Instance().Music()) return;
    source->loop = loop;
    source->Play();
}

void KyAudioManager::StopMusic(std::string_view audioName) const {
    // The music switch is not consulted, so a track started before it was turned off can still be
    // stopped.
    if (AudioSource* source = Find(musicPool_, audioName)) source->Stop();
}

void KyAudioManager::StopMusic() const {
    for (const auto& [name, source] : musicPool_) StopMusic(name);
}

AudioSource* KyAudioManager::Find(const Sources& pool, std::string_view audioName) {
    const auto found = pool.find(audioName);
    return found == pool.end() ? nullptr : found->second.Get();
}

}  // namespace sb
