#pragma once

#include <memory>
#include <span>

#include "engine/math/math.h"
#include "net/net_events.h"
#include "net/network_player.h"

namespace sb {

// The clock that stamps captured actions: real seconds since a LAN match last restarted it, else since start-up.
namespace NetworkClock {
void Restart();
float Now();
}  // namespace NetworkClock

// At most one action for each event id, in the order the ids first came.
class ActionMap {
public:
    // Replaces an action of the same id in its place.
    void Set(std::unique_ptr<KyNetEvent_Logic> action);
    void Clear() { actions_.clear(); }

    // The action of that id when it is a T, else null.
    template <class T = KyNetEvent_Logic>
    const T* Find(KyMessageProperties id) const {
        for (const auto& action : actions_) {
            if (action->Id() == id) return dynamic_cast<const T*>(action.get());
        }
        return nullptr;
    }

    bool empty() const { return actions_.empty(); }
    std::size_t size() const { return actions_.size(); }
    auto begin() const { return actions_.begin(); }
    auto end() const { return actions_.end(); }

private:
    std::vector<std::unique_ptr<KyNetEvent_Logic>> actions_;
};

// What a seat has done since the last send. Only the newest action of each kind is kept, so a package stays small
// however fast the seat plays; kills alone add up.
class KyNetEvent_Capture {
public:
    void AddEvent(std::unique_ptr<KyNetEvent_Logic> evt) { listEvent.Set(std::move(evt)); }
    void AddEventFigure(float rotateAngle);
    void AddEventShot(int gunID, int guidGun, float rotateAngle);
    void AddEventChangeGun(int gunID);
    void AddEventChangeScore(int money);
    void AddEventStopShot();
    void AddEventHitFish(int gunID, int guidGun, Vec3 location, std::span<const int> fishDie);
    void Reset() { listEvent.Clear(); }

    ActionMap listEvent;
};

// A seat's actions as one text for an online room: each one's JSON, followed by "$".
struct KyOnlineCapturePackage {
    static constexpr std::string_view splitString = "$";

    KyOnlineCapturePackage(std::string sid, const ActionMap& listEvent);

    // A piece that cannot be read is logged and skipped.
    static ActionMap Deserialize(std::string_view msgData);

    std::string SID;
    std::string jsonMsgs;
};

// One action for a LAN peer: the bytes of its JSON.
struct KyLanCapturePackage {
    using Bytes = std::vector<std::uint8_t>;

    // Room for hundreds of kills, which is more than a table holds.
    static constexpr std::size_t kMaxBytes = 8192;

    KyLanCapturePackage(NetworkPlayer sender, Bytes bytes) : player(std::move(sender)), data(std::move(bytes)) {}
    KyLanCapturePackage(NetworkPlayer sender, const KyNetEvent_Logic& evt)
        : KyLanCapturePackage(std::move(sender), Serialize(evt)) {}

    static Bytes Serialize(const KyNetEvent_Logic& evt);
    // Null for bytes that are too many or hold no action. Nothing is logged: a peer must not fill the log.
    static std::unique_ptr<KyNetEvent_Logic> Deserialize(std::span<const std::uint8_t> bytes);

    NetworkPlayer player;
    Bytes data;
};

}  // namespace sb
