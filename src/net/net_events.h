#pragma once

#include "net/json_record.h"

// The numbered records that network play exchanges. Their spelling is that of the wire.
namespace sb {

enum class KyMessageProperties {
    None = 0,

    // The room protocol.
    Subscribe = 1,
    SubscribeResult = 2,
    UnSubscribe = 3,
    RoomReady = 4,
    SycnReady = 5,
    CaptureLogic = 6,
    FinalResult = 7,
    Benckmark = 8,
    PlayAuto = 9,
    ReConnect = 10,

    // What a seat does.
    FigureDown = 101,
    FigureUp = 102,
    FigureMove = 103,
    Shot = 104,
    HitFish = 105,
    UpgradeGun = 106,
    ChangeMoney = 107,
    ChangeLevel = 108,
    StopShot = 109,
};

struct KyNetEvent_Base : JsonRecord {
    explicit KyNetEvent_Base(KyMessageProperties id = KyMessageProperties::None) : eventName(static_cast<int>(id)) {}

    KyMessageProperties Id() const { return static_cast<KyMessageProperties>(eventName); }
    Fields ListFields() override;
    // Reads the part that all events of its family share. A failure is logged, and what was read before it stays.
    virtual bool Deserialize(const nlohmann::json& json);

    int eventName;
};

// Asks to join a room of a type.
struct KyNetEvent_Subcribe : KyNetEvent_Base {
    explicit KyNetEvent_Subcribe(int type = 0, std::string user = {})
        : KyNetEvent_Base(KyMessageProperties::Subscribe), userName(std::move(user)), roomType(type) {}
    Fields ListFields() override;

    std::string userName;
    int roomType;
};

// Asks for a room against the computer.
struct KyNetEvent_PlayAuto : KyNetEvent_Subcribe {
    explicit KyNetEvent_PlayAuto(int type = 0, std::string user = {}) : KyNetEvent_Subcribe(type, std::move(user)) {
        eventName = static_cast<int>(KyMessageProperties::PlayAuto);
    }
};

struct KyNetEvent_SubcribeResult : KyNetEvent_Base {
    KyNetEvent_SubcribeResult() : KyNetEvent_Base(KyMessageProperties::SubscribeResult) {}
    Fields ListFields() override;

    std::string roomName;
    int roomType = 0;
    std::string deviceID;
    bool result = false;
};

struct KyNetEvent_UnSubscribe : KyNetEvent_Base {
    KyNetEvent_UnSubscribe() : KyNetEvent_Base(KyMessageProperties::UnSubscribe) {}
    Fields ListFields() override;

    bool result = false;
    std::string roomID;
};

// The room is complete. The three player texts are lists joined by "$$".
struct KyNetEvent_RoomInfoReady : KyNetEvent_Base {
    KyNetEvent_RoomInfoReady() : KyNetEvent_Base(KyMessageProperties::RoomReady) {}
    Fields ListFields() override;

    int roomType = 0;
    int routeID = 0;
    std::string RoomName;
    std::string player_Names;
    std::string player_SIDs;
    std::string player_locations;
    int timePlay = 100;
    float timeUpdate = 0.1f;
    int kindPlay = 0;
    float taxPercent = 1;
};

// From a player: it is ready. From the server: how many are, and its time in milliseconds.
struct KyNetEvent_SyscReady : KyNetEvent_Base {
    explicit KyNetEvent_SyscReady(KyMessageProperties id = KyMessageProperties::SycnReady) : KyNetEvent_Base(id) {}
    Fields ListFields() override;

    std::string SID;
    std::int64_t timeServer = 0;
    int CountReady = 0;
};

// A player's gold, and a package of its actions.
struct KyNetEvent_ClientLogicEvent : KyNetEvent_SyscReady {
    KyNetEvent_ClientLogicEvent() : KyNetEvent_SyscReady(KyMessageProperties::CaptureLogic) {}
    Fields ListFields() override;

    int score = 0;
    std::string listEvents;
};

struct KyNetEvent_FinalResult : KyNetEvent_Base {
    KyNetEvent_FinalResult() : KyNetEvent_Base(KyMessageProperties::FinalResult) {}
    Fields ListFields() override;

    std::string SID;
    int score = 0;
};

struct KyNetEvent_ReConnect : KyNetEvent_Base {
    explicit KyNetEvent_ReConnect(std::string room = {})
        : KyNetEvent_Base(KyMessageProperties::ReConnect), roomName(std::move(room)) {}
    Fields ListFields() override;

    std::string roomName;
};

// Base of a seat's actions.
struct KyNetEvent_Logic : KyNetEvent_Base {
    using KyNetEvent_Base::KyNetEvent_Base;
    Fields ListFields() override;
    bool Deserialize(const nlohmann::json& json) override;

    // Seconds on the network clock.
    float eventTime = 0;
};

// The turret turned to `rA` degrees.
struct KyNetEvent_Figure : KyNetEvent_Logic {
    KyNetEvent_Figure() : KyNetEvent_Logic(KyMessageProperties::FigureMove) {}
    Fields ListFields() override;

    float rA = 0;
};

// Gun `gID` fired at `rA` degrees.
struct KyNetEvent_Shot : KyNetEvent_Logic {
    KyNetEvent_Shot() : KyNetEvent_Logic(KyMessageProperties::Shot) {}
    Fields ListFields() override;

    float rA = 0;
    int gID = 0;
};

// The fish that were killed, by their identity numbers. Receivers read nothing else of it.
struct KyNetEvent_HitFish : KyNetEvent_Logic {
    KyNetEvent_HitFish() : KyNetEvent_Logic(KyMessageProperties::HitFish) {}
    Fields ListFields() override;

    float rA = 0;
    int gID = 0;
    std::vector<int> fDieID;
    float lX = 0;
    float lY = 0;
    float lZ = 0;
};

struct KyNetEvent_ChangeGun : KyNetEvent_Logic {
    KyNetEvent_ChangeGun() : KyNetEvent_Logic(KyMessageProperties::UpgradeGun) {}
    Fields ListFields() override;

    int gID = 0;
};

// The seat's gold total.
struct KyNetEvent_ChangeMoney : KyNetEvent_Logic {
    KyNetEvent_ChangeMoney() : KyNetEvent_Logic(KyMessageProperties::ChangeMoney) {}
    Fields ListFields() override;

    int cMoney = 0;
};

struct KyNetEvent_Level : KyNetEvent_Logic {
    KyNetEvent_Level() : KyNetEvent_Logic(KyMessageProperties::ChangeLevel) {}
    Fields ListFields() override;

    int level = 0;
};

struct KyNetEvent_StopShot : KyNetEvent_Logic {
    KyNetEvent_StopShot() : KyNetEvent_Logic(KyMessageProperties::StopShot) {}
};

}  // namespace sb
