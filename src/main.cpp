/*
 * Registers the content with the engine, then loads the Intro scene to start the game.
 */
#include "engine/engine.h"
#include "platform/application.h"
#include "scenes/catalog.h"

int main(int argc, char** argv) {
    return sb::RunApplication(argc, argv, [](sb::Engine& engine) {
        sb::RegisterContent(engine);
        engine.world.LoadScene("Intro");
    });
}
