#pragma once

#include "net/online/socket_base.h"

namespace sb {

struct KyNetEvent_Base;

// A received event that waits for the main thread.
struct RawMessageOnlinePlay {
    // The event id as decimal text.
    std::string msgName;
    std::string jsonData;
};

// Speaks the room protocol: join (1, 9), the answer (2), room complete (4), ready (5), actions (6), final score (7) and
// rejoin (10). Without a server, RoomReady and SyncData take the place of all that comes before the match.
class KySocketClient : public KySocketBase {
public:
    using KySocketBase::ReConnect;

    // Fills the room, of the type already in the record, with this player and the computer, and opens the match.
    void RoomReady();
    // Reports both players of that room ready.
    void SyncData();

    void JoinRoom(SocketJoinRoomType roomtype, const std::string& userName) override;
    void JoinPlayAuto(SocketJoinRoomType roomtype, const std::string& userName);
    void Send_OnlineReady(const std::string& sid);
    void Send_ClientLogicEvent(const std::string& sid, const std::string& listEvent, int score);
    void Send_FinalResultEvent(const std::string& sid, int score);
    void ReConnect(const std::string& room);

    // Any thread: queues the frame's event.
    void OnMessageEvent(const M_Message& msg) override;
    // Main thread: handles what is queued, in order. A frame that arrives meanwhile waits for the next batch.
    bool OnDispatchMessage(const std::any& param) override;

    KyRoomOnlinePlay kyRoomOnlinePlay;

    // Given the number of ready players.
    Signal<int> checkedUserOnlineReady;
    Signal<bool> checkedJoinRoomFailed;
    // These two are given the event's JSON.
    Signal<const std::string&> logClientLogic;
    Signal<const std::string&> getFinalResult;
    Signal<bool> getReconnectResult;

private:
    void EmitEvent(const KyNetEvent_Base& event);
    void DispathMessage(const std::string& msgName, const std::string& jsonData);
    void OnJoinRoomResult(const std::string& jsonData);
    void OnRoomReady(const std::string& jsonData);
    void OnSycnUserReady(const std::string& jsonData);
    void OnLogClientLogicEvent(const std::string& jsonData) { logClientLogic(jsonData); }
    void OnLogClientFinalResult(const std::string& jsonData) { getFinalResult(jsonData); }
    void OnReconnectResult(const std::string& jsonData);

    std::vector<RawMessageOnlinePlay> messageList_;  // under kyClientLock
};

}  // namespace sb
