#pragma once

#include <functional>
#include <ranges>
#include <stdexcept>

#include "engine/core/random.h"

namespace sb::RandomHelper {

// One element of the group, each as likely as its fitness is large; the first when none has any. Throws
// std::invalid_argument for an empty group, or one whose fitness adds up to nothing that can be drawn from.
template <std::ranges::forward_range Group, class GetFitness>
std::ranges::range_value_t<Group> SelectRoulette(const Group& group, GetFitness getFitness) {
    float sum = 0;
    for (const auto& element : group) sum += static_cast<float>(std::invoke(getFitness, element));

    // The running total repeats the sum's own additions, so rounding cannot leave it short of the target.
    const float target = sum * Random().Value();
    float total = 0;
    for (const auto& element : group) {
        total += static_cast<float>(std::invoke(getFitness, element));
        if (target <= total) return element;
    }
    throw std::invalid_argument("There is nothing to select from");
}

}  // namespace sb::RandomHelper
