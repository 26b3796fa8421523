#pragma once

#include <array>

#include "engine/devices/lan_device.h"
#include "ui/dialogs/dialog_handler.h"

namespace sb {

class InputField;
class Label;

// The list of hosts on the network, three at a time, with the page that asks for a host's password. The player's name
// is edited here too.
class UILanMultiPlayer final : public UIBaseDialogHandler {
public:
    // One row of the list.
    struct ServerItem {
        ServerItem() = default;
        // Finds its parts under the row by name.
        explicit ServerItem(GameObject& row);

        void FillData(std::string_view name, std::string_view address, std::string_view status, bool isPassword,
                      bool isFull, bool isPlay);
        void Reset() { objectControl->SetActive(false); }

        Ref<GameObject> objectControl;
        Ref<Label> serverName;
        Ref<Label> serverIP;
        Ref<Label> serverStatus;
        Ref<GameObject> btnJoin;
        Ref<GameObject> btnJoinDis;
        Ref<GameObject> lockIcon;
        Ref<GameObject> bgFull;
    };

    static constexpr int kRows = 3;
    // Shown with this, it asks for the password of the host chosen last, which turned out to need one.
    struct PasswordNeeded {};

    void OnInit() override;
    void OnBeginShow(const std::any& parameter) override;
    void Update() override;
    void OnClick(GameObject& clicked) override;

    void RefreshHost();
    void UpdatePage();
    // Joins the chosen host, or first asks for its password.
    void AccessHost();
    void OnJoinLogin();
    void OnJoinCancel();
    void OnCreateHost();
    void OnClose();

    // Set-up.
    Ref<InputField> playerName;
    Ref<Label> messageLabel;
    Ref<Label> userIP;
    Ref<GameObject> objectChooseRoom;
    Ref<GameObject> objectLogin;
    Ref<Label> loginserverName;
    Ref<InputField> loginServerPass;

    // The name as it was last stored.
    std::string currentplayerName;
    std::array<ServerItem, kRows> serverItem;
    std::vector<HostRecord> hostData;
    HostRecord currentHostChoose;
    // The host in the first row, and how many there are.
    int currentIndex = 0;
    int maxIndex = 0;

private:
    // Refreshes at that interval until a host is known.
    Routine UpdateRoomRoutine(float time);
    Routine KeepSearching();
    void ShowLoginPage(bool shown);
    void ChooseRow(int row);
    void Scroll(int rows);
    void AskPassword();
    void OnConnectedToServer();
    // What the attempt brought tells whether the room has a password, whatever the list said.
    void EnterRoom(LanError connectError, bool withPassword);
};

}  // namespace sb
