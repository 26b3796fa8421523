#pragma once

namespace sb {

class Engine;

inline constexpr const char* kSpritePreviewScene = "SpritePreview";
inline constexpr const char* kFormationPreviewScene = "FormationPreview";

// Every creature, and every formation; a button in each scene leads to the other. They need the game's content and the
// developer tools, but none of the game's start-up.
void RegisterPreviewScenes(Engine& engine);

}  // namespace sb
