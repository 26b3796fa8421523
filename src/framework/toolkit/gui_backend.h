#pragma once

#include <bitset>
#include <deque>
#include <optional>
#include <set>

#include "engine/developer_gui.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "framework/toolkit/value_types.h"

struct ImDrawCmd;
struct ImDrawList;

namespace sb {

// Joins Dear ImGui to the engine: feeds it the input that is meant for it, and draws its lists with ours. Its
// coordinates are the screen's units from the top left, y down.
class GuiBackend : public DeveloperGui {
public:
    // By the font's asset path; without that file, ImGui's own font is used.
    explicit GuiBackend(std::string_view fontFile);
    ~GuiBackend() override;

    // Takes a finger that lands on a claimed place, until it lifts, and the keys while a field has the focus. The
    // grave key is always left for the program, to show and hide its tools with.
    bool Take(const InputEvent& event) override;
    bool WantsTyping() const override { return isTyping_; }
    void BeginPass() override;
    void EndPass() override;
    void Draw(DrawList& list) override;

    static Vec2 ScreenToGuiPoint(Vec2 screen) { return {screen.x, kScreenSize.y - screen.y}; }
    Vec2 PointerPosition() const { return pointer_; }
    bool IsPointerHeld() const;
    // The key that a field with the focus saw come up in this pass.
    std::optional<Key> ReleasedKey() const { return releasedKey_; }

protected:
    // These hold until the next pass.
    void ClaimPlace(const GRect& rect);
    void ClaimKeys() { isTyping_ = true; }

private:
    bool IsClaimed(Vec2 screen) const;
    bool Wants(const InputEvent& event);
    void FeedQueuedInput();
    void Feed(const InputEvent& event);
    void BuildFont(float pixelScale);
    void DrawCommand(DrawList& list, const ImDrawList& source, const ImDrawCmd& command);

    std::string fontData_;
    Texture fontTexture_;
    float fontScale_ = 0;

    std::vector<Rect> claimed_;
    bool isTyping_ = false;
    // ImGui has one pointer: the first of the taken fingers.
    std::set<int> takenFingers_;
    std::optional<int> pointingFinger_;
    std::bitset<kKeyCount> keysInGame_;
    std::deque<InputEvent> queue_;
    Vec2 hover_{-1};
    Vec2 pointer_{-1};
    std::optional<Key> releasedKey_;
    bool dropsFocus_ = false;

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace sb
