#pragma once

#include <vector>

namespace sb {
class KyFish;
class KyPlayerController;
}  // namespace sb

// What the driver sees of a table, whichever scene it is in and whichever way round it is seen.
namespace sb::play {

// Seats are counted round the screen's edges as they are seen: bottom, left, top, right. A seat that takes no fingers
// here comes after those that do. Throws Failure when there is no such seat.
KyPlayerController& SeatAt(int index);

// The live fish, the dying included; none in a scene without a sea.
std::vector<KyFish*> LiveFish();

}  // namespace sb::play
