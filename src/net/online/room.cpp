/*
 * Turns a room's description into settings and a member list, and maps room type numbers to names
 * and stakes. Bet rooms and diamond rooms each have their own range of numbers, and a type outside
 * both yields no stake.
 */
#include "net/online/room.h"

#include "engine/core/log.h"
#include "framework/parse.h"
#include "framework/utils.h"

namespace sb {
namespace {

constexpr int kFirstBetRoom = static_cast<int>(SocketJoinRoomType::roomTypeBet1);
constexpr int kLastBetRoom = static_cast<int>(SocketJoinRoomType::roomTypeBet6);

bool IsBetRoomType(int roomType) {
    return roomType >= kFirstBetRoom && roomType <= kLastBetRoom;
}

std::vector<std::string_view> SplitList(std::string_view text) {
    auto pieces = Split(text, "$$");
    // Empty pieces are dropped, so "a$$b$$" gives just a and b. An empty entry between others
    // vanishes too and shortens its list.
    std::erase(pieces, "");
    return pieces;
}

}  // namespace

std::string NameOf(SocketJoinRoomType type) {
    const int number = static_cast<int>(type);
    if (IsBetRoomType(number)) return fmt::format("roomTypeBet{}", number);
    if (IsDiamondRoomType(number)) return fmt::format("roomTypeDiamond{}", number - kLastBetRoom);
    return type == SocketJoinRoomType::none ? "none" : std::to_string(number);
}

bool IsDiamondRoomType(int roomType) {
    return roomType >= static_cast<int>(SocketJoinRoomType::roomTypeDiamondStart) &&
           roomType <= static_cast<int>(SocketJoinRoomType::roomTypeDiamondEnd);
}

std::optional<int> BetOfRoomType(int roomType) {
    if (IsBetRoomType(roomType)) return KyUtils::BET_VALUE_NORMAL[roomType];
    // Diamond types are counted from the last bet room, here as in NameOf.
    if (IsDiamondRoomType(roomType)) return KyUtils::BET_VALUE_DIAMOND[roomType - kLastBetRoom];
    return std::nullopt;
}

bool KyRoomOnlinePlay::Init(std::string name, int type, int route, int seconds, float sendInterval, int kindPlay,
                            std::string_view playerNames, std::string_view SIDs, std::string_view locations,
                            float tax) {
    roomName = std::move(name);
    roomType = type;
    isDiamondRoom = IsDiamondRoomType(type);
    routeID = route;
    timePlay = seconds;
    timeSequenceUpdate = sendInterval;
    taxPercent = tax;
    if (kindPlay == kAgainstComputer) isAutoPlay = true;

    listPlayer.clear();
    const auto names = SplitList(playerNames);
    const auto ids = SplitList(SIDs);
    const auto places = SplitList(locations);
    // The lists are matched by position, so unequal lengths are refused before the loop indexes
    // all three by the first one's size.
    if (names.size() != ids.size() || names.size() != places.size()) return false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto location = ParseNumber<int>(places[i]);
        if (!location) {
            Log::Error("Parse Room Info Error:\"{}\" is not an integer", places[i]);
            // The settings and the members read so far stay in place, so after false the room is
            // only partly filled.
            return false;
        }
        listPlayer.push_back({std::string(names[i]), std::string(ids[i]), *location});
    }
    return true;
}

}  // namespace sb
