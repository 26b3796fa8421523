#pragma once

namespace sb {

class Resources;

// "Prefabs/GUI/UIOnlinePlay", the main menu's dialog of bet rooms and diamond rooms.
void RegisterRoomPicker(Resources& resources);

}  // namespace sb
