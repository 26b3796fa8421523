#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

enum class SocketJoinRoomType {
    none = 0,
    roomTypeBet1,
    roomTypeBet2,
    roomTypeBet3,
    roomTypeBet4,
    roomTypeBet5,
    roomTypeBet6,
    roomTypeDiamond1,
    roomTypeDiamond2,
    roomTypeDiamond3,
    roomTypeDiamondStart = roomTypeDiamond1,
    roomTypeDiamondEnd = roomTypeDiamond3,
};

std::string NameOf(SocketJoinRoomType type);
bool IsDiamondRoomType(int roomType);
// What a room of the type costs, in gold or in diamonds; none when there is no such room.
std::optional<int> BetOfRoomType(int roomType);

// A member of an online room.
struct KyUserOnlinePlay {
    bool operator==(const KyUserOnlinePlay&) const = default;

    std::string userName;
    std::string sid;
    // The local player sees the table turned from any place above 0.
    int location = 0;
};

// The room that the player is in, or is about to join.
struct KyRoomOnlinePlay {
    // The `kindPlay` of a room whose second seat is the computer's.
    static constexpr int kAgainstComputer = 1;

    // Takes over a room's description; the three player texts are lists joined by "$$". False when they disagree in
    // length or a location is not an integer.
    bool Init(std::string name, int type, int route, int seconds, float sendInterval, int kindPlay,
              std::string_view playerNames, std::string_view SIDs, std::string_view locations, float tax);

    std::string roomName;
    // A SocketJoinRoomType, unless a server sent something else.
    int roomType = 0;
    int routeID = 0;
    int timePlay = 100;
    // Seconds between two sends of captured actions.
    float timeSequenceUpdate = 0.1f;
    std::vector<KyUserOnlinePlay> listPlayer;
    bool isAutoPlay = false;
    bool isDiamondRoom = false;
    // The share of the bet that a diamond room's winner is shown.
    float taxPercent = 1;
};

}  // namespace sb
