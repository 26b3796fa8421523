/*
 * Plays both ends of a LAN game in one process. Friend has its own network and peers, and its
 * handlers record what the game sends it, while LanGameTest drives the game through its buttons
 * and moves calls across with Exchange. The helpers build on one another: a room is made or
 * joined, the match is launched, then StartMatch reports the friend ready.
 */
#include "net/lan_fixture.h"

#include "framework/utils.h"

namespace sb::test {

using namespace LanCalls;

Friend::Friend(TestLan& neighbour) : lan(neighbour) {
    GameObject& object = GameObject::Create("Friend");
    object.KeepAcrossScenes();
    auto& owner = object.Add<Component>();
    const auto count = [&](const auto&... call) {
        (peers.Handle(call, owner, [this, name = call.name](const auto&...) { ++calls[name]; }), ...);
    };
    count(kAddPlayer, kSetServerSettings, kPlayerLeft, kLaunchGame, kTellServerOurName, kPlayerReadyToPlay, kStartGame);
    peers.Handle(kApplyGlobalChatText, owner, [this](const auto&, const std::string& name, const std::string& text) {
        chat.push_back(name + "|" + text);
    });
    peers.Handle(kSycnData, owner, [this](const auto&, const auto&, const Bytes& data) {
        actions.push_back(KyLanCapturePackage::Deserialize(data));
    });
}

void Friend::Host(const std::string& room, std::string_view password, int guests) {
    peers.StartServer(guests, KyLanNetwork::GAME_SERVER_PORT, password);
    peers.RegisterHost(KyLanNetwork::GAME_NAME_INLAN, room, "");
    peers.Call(kAddPlayer, peers.LocalPlayer(), "Bob");
    // The host takes a seat too, so guests = 0 announces a room for one, which is full from the
    // start.
    peers.Call(kSetServerSettings, peers.HasPassword(), guests + 1, room);
}

void Friend::Act(const KyNetEvent_Logic& action) {
    peers.Call(kSycnData, peers.LocalPlayer(), KyLanCapturePackage::Serialize(action));
}

void LanGameTest::SetUp() {
    Boot();
    KyUtils::SetPlayerName("Ann");
    Click("LanModeBtn");
}

void LanGameTest::Exchange() {
    // What Bob answers in one round reaches the game in that round's Step, and the game's reply
    // reaches him in the next, so three rounds carry a short chain of replies to its end.
    for (int round = 0; round < 3; ++round) {
        bob.peers.Deliver();
        Step();
    }
}

void LanGameTest::CreateRoom() {
    Click("UILanMultiPlayer/BtnCreateHost");
    Click("UIJoinRoom/BtnCreateHost");
}

void LanGameTest::LetBobIn() {
    bob.peers.Connect(std::vector{devices.lan.address}, KyLanNetwork::GAME_SERVER_PORT, "");
    Exchange();
    bob.peers.Call(kAddPlayer, bob.peers.LocalPlayer(), "Bob");
    bob.peers.Call(kTellServerOurName, "Bob");
    Exchange();
}

void LanGameTest::JoinBob() {
    bob.Host("Reef");
    Click("BtnItem01");
    Exchange();
}

void LanGameTest::LaunchAsHost() {
    CreateRoom();
    LetBobIn();
    Click("BtnStartGame");
    Exchange();
}

void LanGameTest::LaunchAsGuest() {
    JoinBob();
    bob.peers.Call(kLaunchGame);
    Exchange();
}

void LanGameTest::StartMatch() {
    Wait(2.1);
    Exchange();
    bob.peers.Call(kPlayerReadyToPlay);
    // As host, Bob has to start the match himself. When Ann hosts, her game does it once both are
    // ready.
    if (bob.peers.IsServer()) bob.peers.Call(kStartGame);
    Step();
}

}  // namespace sb::test
