/*
 * Runs the LAN lobby: it lists the hosts that answer a search, lets the player pick one and hands
 * over to the join-room dialog. One routine keeps searching while another refreshes the page until
 * a host turns up. hostData holds the answers, and currentIndex and maxIndex choose the slice that
 * the rows show. A click on a row goes through ChooseRow to AccessHost, which joins an open host
 * at once and tries a locked one without a password while the password page is up. Every
 * successful way in ends in EnterRoom.
 */
#include "net/lan/host_browser.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/input_field.h"
#include "framework/utils.h"
#include "net/lan/join_room.h"
#include "net/lan/lan_network.h"
#include "net/lan/nat_tester.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

constexpr float kRefreshInterval = 2;
constexpr float kSearchInterval = 1;

}  // namespace

UILanMultiPlayer::ServerItem::ServerItem(GameObject& row)
    : objectControl(row),
      serverName(row.FindDescendant("ServerName")->Get<Label>()),
      serverIP(row.FindDescendant("ServerIP")->Get<Label>()),
      serverStatus(row.FindDescendant("ServerStatus")->Get<Label>()),
      btnJoin(row.FindDescendant("BtnJoin")),
      btnJoinDis(row.FindDescendant("BtnJoinDisable")),
      lockIcon(row.FindDescendant("LockIcon")),
      bgFull(row.FindDescendant("BGInsideFull")) {}

void UILanMultiPlayer::ServerItem::FillData(std::string_view name, std::string_view address, std::string_view status,
                                            bool isPassword, bool isFull, bool isPlay) {
    objectControl->SetActive(true);
    serverName->SetText(name);
    serverIP->SetText(address);
    serverStatus->SetText(status);
    lockIcon->SetActive(isPassword);
    const bool isClosed = isFull || isPlay;
    btnJoin->SetActive(!isClosed);
    btnJoinDis->SetActive(isClosed);
    bgFull->SetActive(isClosed);
}

void UILanMultiPlayer::OnInit() {
    for (int row = 0; row < kRows; ++row) {
        // Rows are named from 01, so row 0 is ChooseRoom01; the fixed zero suits up to nine rows.
        serverItem[row] = ServerItem(*Object().FindChild(fmt::format("UIContent/ChooseRoom/ChooseRoom0{}", row + 1)));
    }
    loginServerPass->submitted.Connect(*this, [this] { OnJoinLogin(); });
    Peers::Get().connectedToServer.Connect(*this, [this] { OnConnectedToServer(); });
}

void UILanMultiPlayer::OnBeginShow(const std::any& parameter) {
    Object().SetActive(true);
    for (ServerItem& item : serverItem) item.Reset();
    playerName->SetText(KyUtils::GetPlayerName());
    hostData = KyLanNetwork::Instance().GetHostServer();
    // With maxIndex at 0, ChooseRow refuses clicks until a refresh has filled the rows, although
    // hostData may already hold hosts.
    currentIndex = maxIndex = 0;
    messageLabel->SetText("Please Wait...");
    StopAllRoutines();
    StartRoutine(UpdateRoomRoutine(kRefreshInterval));
    StartRoutine(KeepSearching());
    ShowLoginPage(false);
    userIP->SetText(Engine::Get().devices.lan.LocalAddress());
    // Has to follow ShowLoginPage(false), which would hide the page again. The host asked about is
    // the one still held in currentHostChoose.
    if (std::any_cast<PasswordNeeded>(&parameter)) AskPassword();
}

Routine UILanMultiPlayer::UpdateRoomRoutine(float time) {
    // Refreshes at least once even if OnBeginShow already found hosts, since the rows are not
    // filled before that. Once a refresh finds a host the loop ends, and further refreshes are up
    // to BtnRefresh.
    do {
        co_await Seconds(time);
        RefreshHost();
    } while (hostData.empty());
}

// Answers come later than the search, so a refresh shows the present only if the searching has gone on meanwhile.
Routine UILanMultiPlayer::KeepSearching() {
    for (;;) {
        co_await Seconds(kSearchInterval);
        KyLanNetwork::Instance().GetHostServer();
    }
}

void UILanMultiPlayer::Update() {
    std::string typed = playerName->Text();
    if (typed == currentplayerName) return;
    currentplayerName = std::move(typed);
    KyUtils::SetPlayerName(currentplayerName);
}

void UILanMultiPlayer::RefreshHost() {
    hostData = KyLanNetwork::Instance().GetHostServer();
    // The new list may be shorter, so the slice starts over. maxIndex is the number of hosts, not
    // the last index.
    currentIndex = 0;
    maxIndex = static_cast<int>(hostData.size());
    messageLabel->SetText(hostData.empty() ? "No Host Avalble" : "");
    UpdatePage();
}

void UILanMultiPlayer::UpdatePage() {
    for (ServerItem& item : serverItem) item.Reset();
    for (int row = 0; row < kRows && currentIndex + row < maxIndex; ++row) {
        const HostRecord& host = hostData[currentIndex + row];
        // A skipped host leaves its row unfilled instead of moving the others up, because
        // ChooseRow finds a host by the same currentIndex + row.
        if (NatTester::filterNATHosts && host.useNat) continue;
        serverItem[row].FillData(host.gameName, fmt::format("{}:{}", host.addresses.at(0), host.port),
                                 fmt::format("{}/{}", host.connectedPlayers, host.playerLimit), host.passwordProtected,
                                 host.connectedPlayers >= host.playerLimit, false);
    }
}

void UILanMultiPlayer::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "BtnCreateHost") return OnCreateHost();
    if (name == "BtnItem01") return ChooseRow(0);
    if (name == "BtnItem02") return ChooseRow(1);
    if (name == "BtnItem03") return ChooseRow(2);
    if (name == "BtnNext") return Scroll(1);
    if (name == "BtnBack") return Scroll(-1);
    if (name == "BtnClose") return OnClose();
    if (name == "BtnCancel") return OnJoinCancel();
    if (name == "BtnJoinLogin") return OnJoinLogin();
    if (name == "BtnQuickPlay") return;
    if (name == "BtnRefresh") {
        Log::Error("OnRefreshServerList");
        RefreshHost();
    }
}

void UILanMultiPlayer::Scroll(int rows) {
    const int first = currentIndex + rows;
    // Keeps the last page full: with kRows at 3, five hosts allow a first row of 0 to 2, while two
    // hosts give a limit of -1, which refuses every move.
    if (first < 0 || first > maxIndex - kRows) return;
    currentIndex = first;
    UpdatePage();
}

void UILanMultiPlayer::ChooseRow(int row) {
    if (currentIndex + row >= maxIndex) return;
    // Kept apart from hostData, so a refresh while the password page is up does not change the
    // choice.
    currentHostChoose = hostData[currentIndex + row];
    AccessHost();
}

// Anyone can answer a search in a host's name, so its lock is only a hint either way: a host that needs a password says
// so when it is tried without one, and one that needs none lets the player in while the password page is up.
void UILanMultiPlayer::AccessHost() {
    const HostRecord& host = currentHostChoose;
    if (!host.passwordProtected) return EnterRoom(KyLanNetwork::Instance().Connect(host.addresses, host.port), false);
    AskPassword();
    KyLanNetwork::Instance().TryWithoutPassword(host.addresses, host.port);
}

void UILanMultiPlayer::AskPassword() {
    loginserverName->SetText(currentHostChoose.gameName);
    ShowLoginPage(true);
}

void UILanMultiPlayer::OnConnectedToServer() {
    KyLanNetwork& session = KyLanNetwork::Instance();
    // The signal also comes for connections made with Connect or ConnectWithPassword, whose
    // callers go to EnterRoom themselves; without this test they would enter twice.
    if (!session.IsTryingWithoutPassword()) return;
    session.EndTry(false);
    EnterRoom(LanError::NoError, false);
}

void UILanMultiPlayer::OnJoinLogin() {
    const HostRecord& host = currentHostChoose;
    const std::string password = loginServerPass->Text();
    EnterRoom(KyLanNetwork::Instance().ConnectWithPassword(host.addresses, host.port, password), !password.empty());
}

void UILanMultiPlayer::OnJoinCancel() {
    KyLanNetwork::Instance().EndTry(true);
    ShowLoginPage(false);
    UpdatePage();
}

void UILanMultiPlayer::ShowLoginPage(bool shown) {
    objectChooseRoom->SetActive(!shown);
    objectLogin->SetActive(shown);
    // Cleared both ways, so a password typed for one host is not left in the field for the next.
    loginServerPass->SetText("");
    loginServerPass->SetFocus(shown);
}

void UILanMultiPlayer::EnterRoom(LanError connectError, bool withPassword) {
    // On an error the present page stays up, and the player can choose or type again.
    if (connectError != LanError::NoError) return;
    HostRecord host = currentHostChoose;
    // Records how the player got in, not what the host announced: a host listed as locked but
    // entered without a password is passed on as false.
    host.passwordProtected = withPassword;
    loginServerPass->SetFocus(false);
    GuiManager::HidePanel(GuiManager::Instance().guiLanMultiPlayer);
    GuiManager::ShowPanel(GuiManager::Instance().guiJoinRoomHandler,
                          UIJoinRoom::JoinRoomData{UIJoinRoomState::QuestWaitStart, std::move(host)});
}

void UILanMultiPlayer::OnCreateHost() {
    // Ends a pending try first, so that its late success does not take the player into another
    // host's room.
    OnClose();
    GuiManager::ShowPanel(GuiManager::Instance().guiJoinRoomHandler,
                          UIJoinRoom::JoinRoomData{UIJoinRoomState::CreateRoom});
}

void UILanMultiPlayer::OnClose() {
    KyLanNetwork::Instance().EndTry(true);
    loginServerPass->SetFocus(false);
    GuiManager::HidePanel(GuiManager::Instance().guiLanMultiPlayer);
}

}  // namespace sb
