/*
 * Registers the game's content, the preview scenes and the developer tools, then loads the first
 * scene.
 */
#include "devconsole/developer_tools.h"
#include "devconsole/preview_scenes.h"
#include "engine/engine.h"
#include "platform/application.h"
#include "scenes/catalog.h"

int main(int argc, char** argv) {
    bool preview = false;
    // Reads the flag when it runs, so a value stored through &preview before then counts.
    const auto setUp = [&](sb::Engine& engine) {
        sb::RegisterContent(engine);
        sb::RegisterPreviewScenes(engine);
        sb::AddDeveloperTools(engine);
        engine.world.LoadScene(preview ? sb::kSpritePreviewScene : "Intro");
    };
    return sb::RunApplication(argc, argv, setUp, {{"--preview", "show the creatures and formations", &preview}});
}
