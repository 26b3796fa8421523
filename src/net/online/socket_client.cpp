/*
 * Translates between the room protocol and the game. Outgoing calls become events whose name is a
 * number; incoming ones are queued by OnMessageEvent and later handled by OnDispatchMessage, which
 * leads to a changed room record, a scene load or a signal. The queue passes between the two under
 * kyClientLock. RoomReady and SyncData reach the same results without a message, from a fixed
 * local room. Handlers run inside LogFailureOf, so a bad message is logged and the ones after it
 * still get their turn.
 */
#include "net/online/socket_client.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "framework/parse.h"
#include "net/net_events.h"
#include "net/online/online_manager.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/system.h"

namespace sb {
namespace {

// The room that is played on the device: player "1" against the computer, "2".
constexpr char kLocalRoomName[] = "room name";
// Serves as names, session ids and locations alike, so the local player has the name "1", the id
// "1" that KySocketBase::SID also holds, and location 1.
constexpr std::string_view kLocalPlayers = "1$$2";
constexpr int kLocalPlayerCount = 2;
constexpr int kLocalRouteCount = 10;
constexpr int kLocalSeconds = 100;
constexpr float kLocalSendInterval = 1;

constexpr std::string_view kRoomReadyFailed = "Ky Ky KySocketEvent_OnRoomReady Exception:";

// Runs the action and logs a std::exception that leaves it; the caller then carries on as after a
// normal return. What the action changed before it threw stays changed.
template <class Action>
void LogFailureOf(std::string_view heading, Action&& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        Log::Error("{}{}", heading, failure.what());
    }
}

}  // namespace

void KySocketClient::RoomReady() {
    LogFailureOf(kRoomReadyFailed, [this] {
        isJoinRoom = true;
        // The type is read from the very record that Init fills, and is passed by value, so it
        // survives. The three lists are one constant of two integers, so they cannot disagree in
        // length and the result needs no check.
        kyRoomOnlinePlay.Init(kLocalRoomName, kyRoomOnlinePlay.roomType,
                              KySystem::Instance().randomGenerator.Next(kLocalRouteCount), kLocalSeconds,
                              kLocalSendInterval, KyRoomOnlinePlay::kAgainstComputer, kLocalPlayers, kLocalPlayers,
                              kLocalPlayers, 0);
        SceneManager::Instance().LoadSceneWithLoading(KyScenes::Online);
    });
}

void KySocketClient::SyncData() {
    // The computer sends no ready message of its own, so both seats are reported at once.
    checkedUserOnlineReady(kLocalPlayerCount);
}

void KySocketClient::EmitEvent(const KyNetEvent_Base& event) {
    // The event's number travels as decimal text, the form that DispathMessage parses on the way
    // in.
    Emit(std::to_string(event.eventName), event);
}

void KySocketClient::JoinRoom(SocketJoinRoomType roomtype, const std::string& userName) {
    Log::Error("Ky Ky JoinRoom:{}", NameOf(roomtype));
    EmitEvent(KyNetEvent_Subcribe(static_cast<int>(roomtype), userName));
}

void KySocketClient::JoinPlayAuto(SocketJoinRoomType roomtype, const std::string& userName) {
    Log::Error("Ky Ky JoinRoom Play Auto:{}", static_cast<int>(roomtype));
    EmitEvent(KyNetEvent_PlayAuto(static_cast<int>(roomtype), userName));
}

void KySocketClient::Send_OnlineReady(const std::string& sid) {
    KyNetEvent_SyscReady event;
    event.SID = sid;
    EmitEvent(event);
}

void KySocketClient::Send_ClientLogicEvent(const std::string& sid, const std::string& listEvent, int score) {
    KyNetEvent_ClientLogicEvent event;
    event.SID = sid;
    event.listEvents = listEvent;
    event.score = score;
    EmitEvent(event);
}

void KySocketClient::Send_FinalResultEvent(const std::string& sid, int score) {
    KyNetEvent_FinalResult event;
    event.SID = sid;
    event.score = score;
    EmitEvent(event);
}

void KySocketClient::ReConnect(const std::string& room) {
    Log::Warning("Ky Ky Reconnect:{}", room);
    EmitEvent(KyNetEvent_ReConnect(room));
}

void KySocketClient::OnMessageEvent(const M_Message& msg) {
    const KyNetSocket::JsonEncodedEventMessage* body = msg.Json();
    const bool hasArgument = body && !body->args.empty();
    // An event without a name is logged but still queued, and fails later in DispathMessage, as
    // its name is no number. One without an argument ends here, because args.front() needs at
    // least one.
    if (!hasArgument || body->name.empty()) {
        Log::Error("Ky Ky KySocketEvent_OnMessageEvent: Message Error:{}", msg.Encoded());
    }
    if (!hasArgument) return;
    LogFailureOf("Ky Ky KySocketEvent_OnMessageEvent Exception:", [&] {
        const std::lock_guard lock(kyClientLock);
        // Copies the name and the first argument, since the body belongs to a frame that may be
        // gone by the time the queue is handled. Further arguments are not kept.
        messageList_.push_back({body->name, body->args.front()});
    });
}

bool KySocketClient::OnDispatchMessage(const std::any& /*param*/) {
    const std::lock_guard lock(kyClientLock);
    // The list is emptied before the first handler runs, so a message queued by a handler goes to
    // a fresh list and does not disturb this loop. The lock is held for the whole batch: another
    // thread waits in OnMessageEvent until it ends, while this one can enter again because the
    // mutex is recursive.
    for (const RawMessageOnlinePlay& message : std::exchange(messageList_, {})) {
        // Each message has its own guard, so a failure costs that message and not the rest of the
        // batch.
        LogFailureOf("Ky Error dispatch message", [&] { DispathMessage(message.msgName, message.jsonData); });
    }
    return true;
}

void KySocketClient::DispathMessage(const std::string& msgName, const std::string& jsonData) {
    const auto id = ParseNumber<int>(Trim(msgName, " \t\r\n"));
    // OnDispatchMessage catches this and puts its heading in front, which is why the text starts
    // with a colon: "Ky Error dispatch message: "abc" is not an integer".
    if (!id) throw std::invalid_argument(fmt::format(": \"{}\" is not an integer", msgName));
    switch (static_cast<KyMessageProperties>(*id)) {
        case KyMessageProperties::SubscribeResult: return OnJoinRoomResult(jsonData);
        case KyMessageProperties::RoomReady: return OnRoomReady(jsonData);
        case KyMessageProperties::SycnReady: return OnSycnUserReady(jsonData);
        case KyMessageProperties::CaptureLogic: return OnLogClientLogicEvent(jsonData);
        case KyMessageProperties::FinalResult: return OnLogClientFinalResult(jsonData);
        case KyMessageProperties::ReConnect: return OnReconnectResult(jsonData);
        default: Log::Error("Ky Ky KySocketEvent_OnMessageEvent Server send undefine message:{}_{}", msgName, jsonData);
    }
}

void KySocketClient::OnJoinRoomResult(const std::string& jsonData) {
    LogFailureOf("Ky Ky KySocketEvent_OnJoinRoomResult Exception:", [&] {
        Log::Warning("{}", jsonData);
        // Parsed before anything is changed, so an answer that cannot be read leaves the room
        // fields as they were.
        const auto answer = KyUtils::ToObject<KyNetEvent_SubcribeResult>(jsonData);
        if (answer.result) {
            isJoinRoom = true;
            roomType = answer.roomType;
            roomName = answer.roomName;
        } else {
            checkedJoinRoomFailed(true);
        }
        Log::Error("Ky Ky OnJoinRoomResult OKIE");
    });
}

void KySocketClient::OnRoomReady(const std::string& jsonData) {
    LogFailureOf(kRoomReadyFailed, [&] {
        Log::Error("{}", jsonData);
        const auto room = KyUtils::ToObject<KyNetEvent_RoomInfoReady>(jsonData);
        isJoinRoom = true;
        if (!kyRoomOnlinePlay.Init(room.RoomName, room.roomType, room.routeID, room.timePlay, room.timeUpdate,
                                   room.kindPlay, room.player_Names, room.player_SIDs, room.player_locations,
                                   room.taxPercent)) {
            KyOnlineManager::Instance().GetKyClient().SetNetworkException();
            Log::Error("Ky Ky SSSSSSSSSSS{}", room.player_Names);
        }
        SceneManager::Instance().LoadSceneWithLoading(KyScenes::Online);
        Log::Error("Ky Ky OnRoomReady OKIE");
    });
}

void KySocketClient::OnSycnUserReady(const std::string& jsonData) {
    LogFailureOf("Ky Ky KySocketEvent_OnSycnUserReady Exception:", [&] {
        const auto ready = KyUtils::ToObject<KyNetEvent_SyscReady>(jsonData);
        // Set before the signal, so that listeners find the server's time in place when they are
        // told of the ready players.
        KyOnlineManager::TimeBeginSync = ready.timeServer;
        checkedUserOnlineReady(ready.CountReady);
    });
}

void KySocketClient::OnReconnectResult(const std::string& jsonData) {
    Log::Error("OnReconnectResult:{}", jsonData);
    getReconnectResult(true);
}

}  // namespace sb
