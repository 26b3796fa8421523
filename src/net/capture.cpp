/*
 * Records what a seat does as a small set of stamped actions, and turns those actions into text or
 * bytes and back. The AddEvent methods build an action, stamp it from NetworkClock and put it in
 * listEvent, where it takes the place of one held under the same id. Online, the whole map goes
 * out as one text; on a LAN one action travels at a time. Both readers parse the common part
 * first, since its id decides which class reads the full tree.
 */
#include "net/capture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/parse.h"

namespace sb {
namespace {

double timeBeginNetwork = 0;

// Nothing here sets the id, so Action's constructor has to: the lookup in AddEventHitFish relies
// on it.
template <class Action>
std::unique_ptr<Action> NewStamped() {
    auto action = std::make_unique<Action>();
    action->eventTime = NetworkClock::Now();
    return action;
}

// Null for an id that has no class of its own.
std::unique_ptr<KyNetEvent_Logic> NewActionOf(KyMessageProperties id) {
    using enum KyMessageProperties;
    switch (id) {
        case FigureDown:
        case FigureMove: return std::make_unique<KyNetEvent_Figure>();
        case Shot: return std::make_unique<KyNetEvent_Shot>();
        case HitFish: return std::make_unique<KyNetEvent_HitFish>();
        case UpgradeGun: return std::make_unique<KyNetEvent_ChangeGun>();
        case ChangeMoney: return std::make_unique<KyNetEvent_ChangeMoney>();
        case ChangeLevel: return std::make_unique<KyNetEvent_Level>();
        case StopShot: return std::make_unique<KyNetEvent_StopShot>();
        default: return nullptr;
    }
}

// The action in the class of its id, given its common part. Throws when a field does not fit.
std::unique_ptr<KyNetEvent_Logic> ReadAction(const nlohmann::json& tree, const KyNetEvent_Logic& common) {
    auto action = NewActionOf(common.Id());
    // An id without a class still yields an action, cut down to its common fields, so an unknown
    // kind is not an error.
    if (!action) return std::make_unique<KyNetEvent_Logic>(common);
    ReadJsonTree(tree, action.get());
    return action;
}

}  // namespace

void NetworkClock::Restart() {
    timeBeginNetwork = Time::RealTime();
}

float NetworkClock::Now() {
    // The difference is taken in double and narrowed last, so a long uptime costs the stamp no
    // precision.
    return static_cast<float>(Time::RealTime() - timeBeginNetwork);
}

void ActionMap::Set(std::unique_ptr<KyNetEvent_Logic> action) {
    const auto held = std::ranges::find(actions_, action->eventName, &KyNetEvent_Logic::eventName);
    (held == actions_.end() ? actions_.emplace_back() : *held) = std::move(action);
}

void KyNetEvent_Capture::AddEventFigure(float rotateAngle) {
    auto turn = NewStamped<KyNetEvent_Figure>();
    turn->rA = rotateAngle;
    AddEvent(std::move(turn));
}

void KyNetEvent_Capture::AddEventShot(int gunID, int /*guidGun*/, float rotateAngle) {
    auto shot = NewStamped<KyNetEvent_Shot>();
    shot->gID = gunID;
    shot->rA = rotateAngle;
    AddEvent(std::move(shot));
}

void KyNetEvent_Capture::AddEventChangeGun(int gunID) {
    auto change = NewStamped<KyNetEvent_ChangeGun>();
    change->gID = gunID;
    AddEvent(std::move(change));
}

void KyNetEvent_Capture::AddEventChangeScore(int money) {
    auto change = NewStamped<KyNetEvent_ChangeMoney>();
    change->cMoney = money;
    AddEvent(std::move(change));
}

void KyNetEvent_Capture::AddEventStopShot() {
    AddEvent(NewStamped<KyNetEvent_StopShot>());
}

void KyNetEvent_Capture::AddEventHitFish(int gunID, int /*guidGun*/, Vec3 /*location*/, std::span<const int> fishDie) {
    auto hit = NewStamped<KyNetEvent_HitFish>();
    hit->gID = gunID;
    // The new hit replaces the held one, so the held kills are carried over first: with 4 and 7
    // held, a hit on 9 leaves 4, 7, 9 under the newest gun and time. Reset starts the list afresh.
    if (const auto* held = listEvent.Find<KyNetEvent_HitFish>(hit->Id())) hit->fDieID = held->fDieID;
    hit->fDieID.insert(hit->fDieID.end(), fishDie.begin(), fishDie.end());
    AddEvent(std::move(hit));
}

KyOnlineCapturePackage::KyOnlineCapturePackage(std::string sid, const ActionMap& listEvent) : SID(std::move(sid)) {
    // ToJson sees the base class here, yet ListFields is virtual, so the fields of the real class
    // are written too.
    for (const auto& action : listEvent) jsonMsgs.append(ToJson(*action)).append(splitString);
}

ActionMap KyOnlineCapturePackage::Deserialize(std::string_view msgData) {
    ActionMap actions;
    for (const std::string_view piece : Split(msgData, splitString)) {
        if (piece.empty()) continue;
        try {
            const nlohmann::json tree = ParseJson(piece);
            KyNetEvent_Logic common;
            common.Deserialize(tree);
            // When a text holds two actions of one id, the later one wins; their kills are not
            // joined here.
            actions.Set(ReadAction(tree, common));
        } catch (const std::exception& failure) {
            Log::Error("Exception:{},{}", failure.what(), piece);
        }
    }
    return actions;
}

KyLanCapturePackage::Bytes KyLanCapturePackage::Serialize(const KyNetEvent_Logic& evt) {
    const std::string text = ToJson(evt);
    return {text.begin(), text.end()};
}

std::unique_ptr<KyNetEvent_Logic> KyLanCapturePackage::Deserialize(std::span<const std::uint8_t> bytes) {
    // Checked before the copy and the parse, so an oversized package costs neither.
    if (bytes.size() > kMaxBytes) return nullptr;
    try {
        const nlohmann::json tree = ParseJson(std::string(bytes.begin(), bytes.end()));
        KyNetEvent_Logic common;
        ReadJsonTree(tree, &common);
        if (common.Id() == KyMessageProperties::None) return nullptr;
        return ReadAction(tree, common);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace sb
