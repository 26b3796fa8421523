#pragma once

#include "data/config_records.h"
#include "gameplay/fish/fish_manager.h"
#include "net/fake_transport.h"
#include "net/net_events.h"
#include "net/online/online_controller.h"
#include "net/online/online_manager.h"
#include "net/player_online.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"
#include "support/game_test.h"

namespace sb::test {

// The real game at its main menu, with the test in the place of a room server. The loading sequence reports two players
// ready, so a room of two starts by itself.
class MatchTest : public GameTest {
protected:
    static constexpr int kPurse = 10'000;

    void SetUp() override {
        Boot();
        Profile().SetGold(kPurse);
        Connect();
        room.RoomName = "reef";
        room.roomType = 1;
        room.player_Names = "Lan$$Minh";
        room.player_SIDs = "1$$9";
        room.player_locations = "0$$1";
    }

    void Connect() {
        KyOnlineManager::Instance().ResetSocketClient();
        server = KyOnlineManager::Instance().Object().Add<FakeTransport>();
    }

    // Delivers the event, and lets it be handled.
    void ServerSends(const KyNetEvent_Base& event) {
        server->Receive(std::to_string(event.eventName), ToJson(event));
        server->OnDispatchMessage({});
    }

    void OpenRoom() {
        ServerSends(room);
        WaitForTransition();
        ASSERT_EQ(Scene(), KyScenes::Online);
    }

    // The events of that id which the game has sent.
    template <class Event>
    std::vector<Event> Sent() const {
        std::vector<Event> events;
        for (const std::string& text : server->sent) {
            const auto frame = KyNetSocket::M_Message::Factory(text);
            if (frame->Event() == std::to_string(Event().eventName))
                events.push_back(frame->Json()->GetFirstArgAs<Event>());
        }
        return events;
    }

    static KySceneOnlineController& Match() { return KySceneOnlineController::Instance(); }
    static KyPlayerOnline& Mine() { return *Match().kyPlayer01; }
    static KyPlayerOnline& Theirs() { return *Match().kyPlayer02; }

    // A fish that holds still, as it has no route.
    static KyFish& PlaceFish(const ConfigFishRecord& kind, Vec3 position) {
        KyFish& fish = *KyFishManager::Instance().SpawnFish(kind.id);
        fish.Setup(kind, nullptr, nullptr);
        fish.Object().SetPosition(position).SetRotation(kNoRotation);
        return fish;
    }

    KyNetEvent_RoomInfoReady room;
    Ref<FakeTransport> server;
};

}  // namespace sb::test
