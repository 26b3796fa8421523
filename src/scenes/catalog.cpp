#include "scenes/catalog.h"

#include "engine/engine.h"
#include "scenes/common/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/store/store.h"
#include "scenes/table/effects.h"
#include "scenes/table/guns.h"
#include "scenes/table/sea.h"
#include "scenes/table/single_scene.h"

namespace sb {

void RegisterContent(Engine& engine) {
    theme::RegisterFonts(engine.resources);
    RegisterEffects(engine);
    RegisterGuns(engine);
    RegisterSingleScene(engine);
    RegisterFishTemplates(engine.resources);
    RegisterMessageBox(engine.resources);
    RegisterStore(engine.resources);
    engine.world.RegisterScene("Intro", [] {
        AddTableCamera("Main Camera");
        GameObject& ui = AddUiRoot("UI");
        AddUiCamera();
        theme::Picture(ui, "Sea", "sea_menu");
        GameObject& frame = theme::DialogFrame(ui, {640, 420}, "Xin chào, Sea Brawl");
        theme::Caption(frame, "Text",
                       "Chơi game thường xuyên nhận nhiều xu miễn phí hơn. Play more often to get more free gold",
                       {.at = {0, 70}, .box = {540, 90}, .wraps = true});
        theme::Picture(frame, "Fish", "fish_clown", {-200, -30}).Play("swim");
        theme::Caption(frame, "Gold", "+12,480", {.at = {0, -30}, .size = 44, .tone = theme::Tone::Gold});
        auto& arc = theme::Picture(frame, "Arc", "power_arc", {200, -30});
        arc.fill = Sprite::Fill::Radial;
        arc.fillAmount = 0.6f;
        theme::TextButton(frame, "BtnOK", "Đồng ý", {0, -140}, theme::Candy::Green);
        theme::CloseButton(frame, "BtnClose");
        theme::TextField(ui, "Name", "Your name", {0, -260}, 400).SetText("Fisher 12");
        theme::ProgressBar(ui, "Bar", {0, -320}, 400).fillAmount = 0.4f;
    });
}

}  // namespace sb
