/*
 * Finds the seats and the fish of whichever scene is loaded, asking the World afresh at each call.
 * SeatAt sorts all seats, inactive ones included, by the key SeatOrder gives them.
 */
#include "play/seats.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seat/player_controller.h"
#include "play/errors.h"

namespace sb::play {
namespace {

// A seat with a Collider comes first, as false sorts before true. Then its facing on screen is
// rounded to quarter turns from up: the bottom seat faces up and gets 0, the left one faces right
// and gets 1, the top one 2. The right seat faces left, which is -1, and (-1 + 4) % 4 makes it 3.
std::pair<bool, long> SeatOrder(const KyPlayerController* seat) {
    const Vec2 facing = Camera::Main()->View().Vector(seat->Object().Forward());
    const long quarterTurns = std::lround(std::atan2(facing.x, facing.y) / (kPi / 2));
    return {!seat->Object().Get<Collider>(), (quarterTurns + 4) % 4};
}

}  // namespace

KyPlayerController& SeatAt(int index) {
    std::vector<KyPlayerController*> seats = World::Get().FindAll<KyPlayerController>(Inactive::Include);
    if (index >= std::ssize(seats)) throw Failure(fmt::format("the scene has no seat {}", index));
    // Stable, so seats with equal keys keep the order in which they were found.
    std::ranges::stable_sort(seats, {}, SeatOrder);
    return *seats[static_cast<std::size_t>(index)];
}

std::vector<KyFish*> LiveFish() {
    std::vector<KyFish*> live;
    if (const KyFishManager* manager = World::Get().Find<KyFishManager>()) {
        for (KyFish& fish : manager->GetActiveFishes()) live.push_back(&fish);
    }
    return live;
}

}  // namespace sb::play
