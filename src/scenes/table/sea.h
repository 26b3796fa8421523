#pragma once

#include <string_view>

// The sea of a table scene and what lives in it.
namespace sb {

class GameObject;
class Resources;

// The sea bed in that texture under moving light, with ripples beneath the finger and bubbles.
GameObject& AddSea(std::string_view texture);

// The managers of fish, formations and seasons, and their pools. No fish shows until the season manager's `canStart`.
void AddFishLife();

// "Prefabs/Fish/" and "Prefabs/FishGroup/", made from the files of those folders, and "Prefabs/Others/season".
void RegisterFishTemplates(Resources& resources);

}  // namespace sb
