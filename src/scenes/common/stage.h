#pragma once

#include "engine/render/camera.h"
#include "engine/scene/pool.h"

// What every scene is built on: its cameras, UI roots and pools.
namespace sb {

// The table shows 32 x 18 units about the origin.
inline constexpr Vec2 kTableSize{32, 18};
inline constexpr float kTableCameraHeight = 50;

// Draw depths on the table, back to front. Each kind of fish adds a little of its own to kFish.
namespace TableDepth {
inline constexpr int kSea = -100;
inline constexpr int kDecoration = -50;
inline constexpr int kFish = 0;
inline constexpr int kBullet = 100;
inline constexpr int kEffect = 110;
inline constexpr int kGun = 200;
}  // namespace TableDepth

// Looks straight down on the table, and sees every layer but the UI's. The first of a scene is its main camera.
Camera& AddTableCamera(std::string name);

// Draws the UI layer over the table and takes the fingers. It shows 2 units of height.
Camera& AddUiCamera();

// A root on the UI layer under which one unit is one pixel of 1280 x 720, from the middle of the screen, y up.
GameObject& AddUiRoot(std::string name);
// The same of an object that is already there, such as a template's root.
GameObject& MakeUiRoot(GameObject& root);

// At the top of the scene, or under a UI root for things that fly over the UI.
Pool& AddPool(std::string name, GameObject* parent = nullptr);

}  // namespace sb
