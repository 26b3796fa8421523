/*
 * Ties the members of each network event to their JSON keys and reads the part that events share.
 * Each ListFields joins its own fields with those of its base, so a record's full list is built up
 * along its inheritance chain. The lists hold addresses of members and must not be used after
 * their event is gone. Deserialize reads just eventName and, for a seat's actions, eventTime.
 */
#include "net/net_events.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sb {
namespace {

bool ReadRequired(const nlohmann::json& json, const char* key, JsonSlot into, std::string_view complaint) {
    try {
        // at() throws on a missing key, where the const operator[] would be undefined behaviour.
        // The catch turns this, or a value that fails to convert, into a log line and false.
        ReadJsonTree(json.at(key), into);
        return true;
    } catch (const std::exception& failure) {
        Log::Error("{}{}", complaint, failure.what());
        return false;
    }
}

}  // namespace

bool KyNetEvent_Base::Deserialize(const nlohmann::json& json) {
    // Replaces the id that the constructor set. Any integer may arrive, so Id() can return a value
    // that the enum does not name.
    return ReadRequired(json, "eventName", &eventName, " KyNetEvent_Base failed ex:");
}

bool KyNetEvent_Logic::Deserialize(const nlohmann::json& json) {
    // The && stops at a missing eventName, so that only one failure is logged. A message with
    // eventName 104 and no eventTime returns false but keeps the 104.
    return KyNetEvent_Base::Deserialize(json) &&
           ReadRequired(json, "eventTime", &eventTime, "KyNetEvent_Logic failed ex:");
}

JsonRecord::Fields KyNetEvent_Base::ListFields() {
    // The strings are what the other side matches. A member can be renamed freely, its key cannot.
    return {{"eventName", &eventName}};
}

JsonRecord::Fields KyNetEvent_Subcribe::ListFields() {
    // KyNetEvent_PlayAuto inherits this list unchanged, so only eventName, 9 instead of 1, tells
    // the two requests apart.
    return Join({{"userName", &userName}, {"roomType", &roomType}}, KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_SubcribeResult::ListFields() {
    return Join({{"roomName", &roomName}, {"roomType", &roomType}, {"deviceID", &deviceID}, {"result", &result}},
                KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_UnSubscribe::ListFields() {
    return Join({{"result", &result}, {"roomID", &roomID}}, KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_RoomInfoReady::ListFields() {
    return Join({{"roomType", &roomType},
                 {"routeID", &routeID},
                 {"RoomName", &RoomName},
                 {"player_Names", &player_Names},
                 {"player_SIDs", &player_SIDs},
                 {"player_locations", &player_locations},
                 {"timePlay", &timePlay},
                 {"timeUpdate", &timeUpdate},
                 {"kindPlay", &kindPlay},
                 {"taxPercent", &taxPercent}},
                KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_SyscReady::ListFields() {
    return Join({{"SID", &SID}, {"timeServer", &timeServer}, {"CountReady", &CountReady}},
                KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_ClientLogicEvent::ListFields() {
    // Joins the list of KyNetEvent_SyscReady, not the root's, so SID, timeServer and CountReady
    // travel too: six keys in all. The actions are packed into listEvents as one text.
    return Join({{"score", &score}, {"listEvents", &listEvents}}, KyNetEvent_SyscReady::ListFields());
}

JsonRecord::Fields KyNetEvent_FinalResult::ListFields() {
    return Join({{"SID", &SID}, {"score", &score}}, KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_ReConnect::ListFields() {
    return Join({{"roomName", &roomName}}, KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_Logic::ListFields() {
    // The common tail of all seat actions. KyNetEvent_StopShot adds nothing to it and is sent with
    // these two fields alone.
    return Join({{"eventTime", &eventTime}}, KyNetEvent_Base::ListFields());
}

JsonRecord::Fields KyNetEvent_Figure::ListFields() {
    return Join({{"rA", &rA}}, KyNetEvent_Logic::ListFields());
}

JsonRecord::Fields KyNetEvent_Shot::ListFields() {
    // With the tail from KyNetEvent_Logic this makes four keys: rA, gID, eventTime and eventName.
    return Join({{"rA", &rA}, {"gID", &gID}}, KyNetEvent_Logic::ListFields());
}

JsonRecord::Fields KyNetEvent_HitFish::ListFields() {
    // MatchController::Replay passes on only gID and fDieID; the angle and the three l values are
    // listed all the same.
    return Join({{"rA", &rA}, {"gID", &gID}, {"fDieID", &fDieID}, {"lX", &lX}, {"lY", &lY}, {"lZ", &lZ}},
                KyNetEvent_Logic::ListFields());
}

JsonRecord::Fields KyNetEvent_ChangeGun::ListFields() {
    // Shares the key gID with shots and hits, so a reader has to go by eventName to know which
    // event it holds.
    return Join({{"gID", &gID}}, KyNetEvent_Logic::ListFields());
}

JsonRecord::Fields KyNetEvent_ChangeMoney::ListFields() {
    return Join({{"cMoney", &cMoney}}, KyNetEvent_Logic::ListFields());
}

JsonRecord::Fields KyNetEvent_Level::ListFields() {
    return Join({{"level", &level}}, KyNetEvent_Logic::ListFields());
}

}  // namespace sb
