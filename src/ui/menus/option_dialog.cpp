/*
 * Turns music and sound on or off from clicks on named switch objects. Each change goes into the
 * player profile before the switches are redrawn, because they are drawn from the profile, and it
 * is also applied to the music or the click volume.
 */
#include "ui/menus/option_dialog.h"

#include "engine/input/pointer_router.h"
#include "gameplay/audio/audio_manager.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {

void UIOptionDialogHandler::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "MusicSwitchOn" || name == "MusicSwitchOff") {
        // The object in view shows the present state, so a click on the "off" one asks for on.
        SwitchMusic(name == "MusicSwitchOff");
    } else if (name == "SoundSwitchOn" || name == "SoundSwitchOff") {
        SwitchSound(name == "SoundSwitchOff");
    } else if (name == "CloseBtn") {
        GuiManager::HidePanel(GuiManager::Instance().guiOptionDialogHandler);
    }
}

void UIOptionDialogHandler::SwitchMusic(bool on) const {
    KyPlayerProfile::Instance().SetMusic(on);
    ShowSwitches();
    // Switched on in the main menu, music is only noted in the profile; in other scenes the main
    // track starts at once.
    if (!on) {
        KyAudioManager::Instance().StopMusic();
    } else if (World::Get().SceneName() != KyScenes::MainMenu) {
        KyAudioManager::Instance().PlayMusic(KyAudioManager::kMainMusic);
    }
}

void UIOptionDialogHandler::SwitchSound(bool on) const {
    KyPlayerProfile::Instance().SetSound(on);
    PointerRouter::Get().clickVolume = on ? 1 : 0;
    ShowSwitches();
}

void UIOptionDialogHandler::ShowSwitches() const {
    const KyPlayerProfile& profile = KyPlayerProfile::Instance();
    musicOn->SetActive(profile.Music());
    musicOff->SetActive(!profile.Music());
    soundOn->SetActive(profile.Sound());
    soundOff->SetActive(!profile.Sound());
}

}  // namespace sb
