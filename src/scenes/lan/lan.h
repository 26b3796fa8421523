#pragma once

namespace sb {

class GuiManager;
class Resources;

// The object that carries the LAN session for the whole run.
void AddLanSession();

// The main menu's slots for the list of hosts and for the room.
void AddLanDialogs(GuiManager& gui);
void RegisterLanDialogs(Resources& resources);

// The match scene, as a LAN lobby launches it.
void BuildLanMatch();

}  // namespace sb
