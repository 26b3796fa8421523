#pragma once

// The names under which the scenes are registered and loaded.
namespace sb::KyScenes {

inline constexpr char Intro[] = "Intro";
inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char Single[] = "SeastormSingle";
inline constexpr char Multi[] = "SeastormMulti";
// Never loaded: LAN matches are played in the online scene.
inline constexpr char Lan[] = "SeastormLan";
inline constexpr char Online[] = "SeastormOnline";

}  // namespace sb::KyScenes
