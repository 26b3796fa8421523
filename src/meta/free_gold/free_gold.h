#pragma once

namespace sb {

// Credits a gift, writes the profile to disk, and brings the scene's gold counter up to date if it has one. Note in the
// profile that the gift was taken first, so that one save holds both.
void PayFreeGold(int amount);

}  // namespace sb
