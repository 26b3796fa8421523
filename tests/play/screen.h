#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

// What a player sees and can touch. A path is an object's name, with any of its ancestors before it: "BtnClose",
// "UIMessageDialog/Btn01". Points are on the engine's screen, y up.
namespace sb::play {

// Scripts count pixels from the top. The same flip leads there and back.
Vec2 FlipY(Vec2 point);

bool MatchesPath(const GameObject& object, std::string_view path);
// The active objects of that path, depth first.
std::vector<GameObject*> FindByPath(std::string_view path);

// None when no camera sees the object's layer.
std::optional<Vec2> CentreOf(const GameObject& object);
// The object's centre, if a finger there would land on it or on a part of it.
std::optional<Vec2> TapPointOf(const GameObject& object);
std::optional<Vec2> FindTapPoint(std::string_view path);
std::string ExplainUnreachable(std::string_view path);
// The tap points of all that can be pressed now.
std::vector<Vec2> AllTapPoints();

bool IsVisible(std::string_view path);
// Of the first label at or under the active object; line breaks read "\n".
std::string TextAt(std::string_view path);
// Every visible label, joined by " | ".
std::string VisibleTexts();

// By the names of their templates. The store's sheet and the adverts count too.
std::set<std::string> AllDialogs();
std::set<std::string> OpenDialogs();

}  // namespace sb::play
