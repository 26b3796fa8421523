/*
 * Stands between the engine and ImGui: input events go in, and textured triangles come out. Take
 * decides at once whether an event is the GUI's, judging by the places and keys that controls have
 * claimed, and queues what ImGui should see. BeginPass feeds a portion of that queue to ImGui,
 * clears the claims and starts the frame, during which the controls claim anew. EndPass finishes
 * the frame, and Draw then turns its result into the engine's draw list. GUI coordinates grow
 * downward and screen ones upward, so points are flipped on the way in and out.
 */
#include "framework/toolkit/gui_backend.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <utility>

#include "engine/core/time.h"
#include "engine/engine.h"

namespace sb {
namespace {

using Kind = InputEvent::Kind;

constexpr float kFontSize = 16;
// ImGui requires a frame time above zero.
constexpr float kShortestFrame = 1e-4f;

// Enter and the vertical arrows are left out: they would end the editing of a line.
constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {
    {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right}, {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},        {ImGuiKey_Delete, Key::Delete},    {ImGuiKey_Backspace, Key::Backspace},
};

// ImGui sees states, not events, so each of these needs a frame to itself.
bool IsEdge(const InputEvent& event) {
    return event.kind != Kind::Hover && event.kind != Kind::FingerMove && event.kind != Kind::Scroll &&
           event.kind != Kind::Text;
}

// The same flip serves both directions, as doing it twice gives the first value back.
Vec2 ToScreen(float x, float y) {
    return {x, kScreenSize.y - y};
}

Vertex ToVertex(const ImDrawVert& vertex) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {
        ToScreen(vertex.pos.x, vertex.pos.y), {vertex.uv.x, vertex.uv.y}, Pack({color.x, color.y, color.z, color.w})};
}

}  // namespace

// A font file that cannot be loaded leaves the data empty, and BuildFont then falls back to
// ImGui's built-in font.
GuiBackend::GuiBackend(std::string_view fontFile) : fontData_(Resources::Get().LoadFile(fontFile).value_or("")) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from saving window positions to disk.
    io.IniFilename = nullptr;
    io.DisplaySize = {kScreenSize.x, kScreenSize.y};
    // Allows ImGui to give a command its own vertex offset, which DrawCommand adds.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [theirs, ours] : kEditingKeys) io.KeyMap[theirs] = static_cast<int>(ours);
}

GuiBackend::~GuiBackend() {
    ImGui::DestroyContext();
}

bool GuiBackend::Take(const InputEvent& event) {
    // Asked for every event, even one that will not be queued, because Wants keeps track of which
    // fingers are the GUI's.
    const bool taken = Wants(event);
    const bool isFinger = event.kind == Kind::FingerDown || event.kind == Kind::FingerMove ||
                          event.kind == Kind::FingerUp || event.kind == Kind::FingerCancel;
    // Queued even when it is not taken, so that ImGui sees the pointer leave a control.
    if (event.kind == Kind::Hover) {
        hover_ = event.position;
        queue_.push_back(event);
    } else if (taken && isFinger) {
        // ImGui knows one pointer. The first taken finger drives it until it lifts, and other
        // taken fingers are swallowed without being queued.
        if (event.kind == Kind::FingerDown && !pointingFinger_) pointingFinger_ = event.finger;
        if (pointingFinger_ != event.finger) return true;
        if (event.kind == Kind::FingerUp || event.kind == Kind::FingerCancel) pointingFinger_.reset();
        queue_.push_back(event);
    } else if (taken && (event.kind == Kind::Text || event.kind == Kind::Scroll || event.key != Key::Other)) {
        queue_.push_back(event);
    } else if (event.kind == Kind::FingerDown) {
        // A finger put down in the game takes the focus from a text field at the next pass.
        dropsFocus_ = true;
    }
    return taken;
}

// Whoever saw a finger or a key go down also sees it come up.
bool GuiBackend::Wants(const InputEvent& event) {
    auto keyIsInGame = keysInGame_[static_cast<std::size_t>(event.key)];
    switch (event.kind) {
        // A finger joins the set only when it goes down on a claimed place. From then on it
        // belongs to the GUI wherever it moves, until it lifts or is cancelled.
        case Kind::FingerDown: return IsClaimed(event.position) && takenFingers_.insert(event.finger).second;
        case Kind::FingerMove: return takenFingers_.contains(event.finger);
        case Kind::FingerUp:
        case Kind::FingerCancel: return takenFingers_.erase(event.finger) > 0;
        case Kind::Hover:
        // A scroll event's position holds the amount scrolled, so the last hover tells where the
        // pointer is.
        case Kind::Scroll: return IsClaimed(event.kind == Kind::Hover ? event.position : hover_);
        case Kind::KeyDown:
            // Grave goes to the game even while a field is being typed in; Feed leaves out its
            // character to match.
            if (isTyping_ && event.key != Key::Grave) return true;
            keyIsInGame = true;
            return false;
        case Kind::KeyUp: {
            const bool taken = !keyIsInGame;
            keyIsInGame = false;
            return taken;
        }
        case Kind::Text: return isTyping_;
        default: return false;
    }
}

void GuiBackend::ClaimPlace(const GRect& rect) {
    // The flip turns the bottom edge into the lower y, so left and bottom make the first corner.
    claimed_.push_back({ToScreen(rect.left, rect.Bottom()), ToScreen(rect.Right(), rect.top)});
}

bool GuiBackend::IsClaimed(Vec2 screen) const {
    return std::ranges::any_of(claimed_, [&](const Rect& rect) { return rect.Contains(screen); });
}

bool GuiBackend::IsPointerHeld() const {
    return ImGui::IsMouseDown(ImGuiMouseButton_Left);
}

void GuiBackend::BeginPass() {
    const float pixelScale = std::clamp(Engine::Get().devices.display.PixelScale(), 0.5f, 4.0f);
    // Must come before NewFrame, as ImGui locks the font atlas while a frame is under way.
    if (pixelScale != fontScale_) BuildFont(pixelScale);
    ImGui::GetIO().DeltaTime = std::max(Time::RealDeltaTime(), kShortestFrame);
    // NewFrame reads the input state, so the events must be in by then.
    FeedQueuedInput();
    claimed_.clear();
    isTyping_ = false;
    ImGui::NewFrame();
    // The flag is cleared either way, but while the pointer is down the active control is left
    // alone, or a drag would be cut short.
    if (std::exchange(dropsFocus_, false) && !IsPointerHeld()) ImGui::ClearActiveID();
}

void GuiBackend::EndPass() {
    // A hook that threw may have left a window open.
    ImGui::ErrorCheckEndFrameRecover(nullptr);
    ImGui::Render();
}

void GuiBackend::FeedQueuedInput() {
    // A key counts as down for a single pass, and its release is reported through releasedKey_
    // instead.
    std::ranges::fill(ImGui::GetIO().KeysDown, false);
    releasedKey_.reset();
    // Feeds events up to and including the first edge. For a hover, a finger down and a finger up,
    // one pass gets the first two and the next pass the last, so ImGui sees both press and
    // release. An edge after text waits for the next pass, so a Backspace cannot overtake the
    // letters typed before it.
    for (bool typed = false; !queue_.empty();) {
        const bool isEdge = IsEdge(queue_.front());
        if (isEdge && typed) break;
        typed = typed || queue_.front().kind == Kind::Text;
        Feed(queue_.front());
        queue_.pop_front();
        if (isEdge) break;
    }
}

void GuiBackend::Feed(const InputEvent& event) {
    ImGuiIO& io = ImGui::GetIO();
    const auto key = static_cast<std::size_t>(event.key);
    switch (event.kind) {
        case Kind::KeyDown:
            // A fresh press each time, as the system does the repeating.
            io.KeysDown[key] = true;
            // A negative duration makes NewFrame count the key as newly pressed, even if it was
            // down in the pass before.
            io.KeysDownDuration[key] = -1;
            dropsFocus_ = dropsFocus_ || event.key == Key::Back;
            break;
        case Kind::KeyUp: releasedKey_ = event.key; break;
        case Kind::Text:
            if (event.text != "`") io.AddInputCharactersUTF8(event.text.c_str());
            break;
        case Kind::Scroll:
            // Added up, since several scroll events may arrive in one pass.
            io.MouseWheelH += event.position.x;
            io.MouseWheel += event.position.y;
            break;
        case Kind::FingerCancel:
            // ImGui's mark for no pointer. The button comes up over nothing, so a cancelled touch
            // does not click.
            io.MousePos = {-FLT_MAX, -FLT_MAX};
            io.MouseDown[ImGuiMouseButton_Left] = false;
            break;
        default:
            pointer_ = ScreenToGuiPoint(event.position);
            io.MousePos = {pointer_.x, pointer_.y};
            // A hover or a move changes the place alone and leaves the button as it was.
            if (IsEdge(event)) io.MouseDown[ImGuiMouseButton_Left] = event.kind == Kind::FingerDown;
    }
}

void GuiBackend::BuildFont(float pixelScale) {
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    // The glyphs are made at the display's resolution and scaled back when drawn: at a scale of 2
    // they are 32 pixels high and shown at 0.5, so text keeps its size of 16 but is sharper.
    config.SizePixels = kFontSize * pixelScale;
    // The data stays with this object, as a later change of scale needs it again. The built-in
    // font's buffer is ImGui's own, so there the atlas does the freeing.
    config.FontDataOwnedByAtlas = false;
    io.Fonts->Clear();
    if (fontData_.empty()) {
        config.FontDataOwnedByAtlas = true;
        io.Fonts->AddFontDefault(&config);
    } else {
        io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), config.SizePixels, &config,
                                       io.Fonts->GetGlyphRangesVietnamese());
    }
    io.FontGlobalScale = 1 / pixelScale;

    unsigned char* coverage = nullptr;
    glm::ivec2 size{0};
    io.Fonts->GetTexDataAsAlpha8(&coverage, &size.x, &size.y);
    fontTexture_.pixels.assign(coverage, coverage + static_cast<std::ptrdiff_t>(size.x) * size.y);
    fontTexture_.size = size;
    fontTexture_.channels = 1;
    // The texture object stays the same when its pixels are replaced, so the count is what shows
    // the change.
    ++fontTexture_.revision;
    // Comes back as the texture of the draw commands, where DrawCommand casts it to Texture again.
    io.Fonts->SetTexID(&fontTexture_);
    fontScale_ = pixelScale;
}

void GuiBackend::Draw(DrawList& list) {
    const ImDrawData* frame = ImGui::GetDrawData();
    // There is nothing to draw until a frame has been rendered.
    if (!frame) return;
    for (const ImDrawList* source : std::span(frame->CmdLists, frame->CmdListsCount)) {
        for (const ImDrawCmd& command : source->CmdBuffer) {
            if (command.ElemCount > 0) DrawCommand(list, *source, command);
        }
    }
}

void GuiBackend::DrawCommand(DrawList& list, const ImDrawList& source, const ImDrawCmd& command) {
    const std::span used(source.IdxBuffer.Data + command.IdxOffset, command.ElemCount);
    // Only the vertices this command uses are passed on, renumbered from 0: indices 100, 102 and
    // 101 become 0, 2 and 1 with three vertices. The range must not be empty, which Draw sees to
    // by skipping commands without elements.
    const auto [first, last] = std::ranges::minmax(used);
    indices_.clear();
    for (const ImDrawIdx index : used) indices_.push_back(index - first);
    vertices_.clear();
    for (const ImDrawVert& vertex : std::span(source.VtxBuffer.Data + command.VtxOffset + first, last - first + 1)) {
        vertices_.push_back(ToVertex(vertex));
    }
    // Holds left, top, right and bottom in x, y, z and w. After the flip, left and bottom make the
    // lower corner.
    const ImVec4& clip = command.ClipRect;
    list.AddTriangles({.texture = static_cast<const Texture*>(command.GetTexID()),
                       .clip = {ToScreen(clip.x, clip.w), ToScreen(clip.z, clip.y)}},
                      vertices_, indices_);
}

}  // namespace sb
