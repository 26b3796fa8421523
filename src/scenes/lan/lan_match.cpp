/*
 * Sets up the LAN session object and the LAN form of the match scene. The session carries the
 * network, the lobby and the chat on one object that outlives scene changes, while the match is
 * the common table with a LAN controller and two extra labels on its waiting overlay.
 */
#include "net/lan/lan_controller.h"
#include "net/lan/lan_network.h"
#include "net/lan/lobby_chat.h"
#include "net/lan/lobby_game.h"
#include "scenes/common/theme.h"
#include "scenes/lan/lan.h"
#include "scenes/match/match_table.h"
#include "shell/scene_manager.h"

namespace sb {

void AddLanSession() {
    GameObject& session = GameObject::Create("LanSession");
    session.Add<GlobalData>();
    session.Add<KyLanNetwork>();
    session.Add<KyLobbyGame>();
    session.Add<KyLobbyChat>();
}

void BuildLanMatch() {
    const MatchTable match = AddMatchTable("avatar_rival");
    auto& controller = match.AddController<KySceneLanController>();
    controller.serverName = theme::Caption(match.overlay, "ServerName", "",
                                           {.at = {0, 240}, .box = {800, 56}, .size = 42, .tone = theme::Tone::Gold});
    controller.listPlayerName = theme::Caption(match.overlay, "PlayerList", "",
                                               {.at = {0, -200}, .box = {600, 120}, .tone = theme::Tone::Soft});
    // The list of names grows downwards from the top of its box, at y = -200 + 60 = -140.
    controller.listPlayerName->verticalAlign = Label::VerticalAlign::Top;
    // AddMatchTable set the overlay's depth before these two labels existed, so it is set again,
    // after the last of them.
    theme::SetDepth(match.overlay, MatchTable::kOverlayDepth);
}

}  // namespace sb
