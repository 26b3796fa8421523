/*
 * Turns each SDL event into engine events appended to the caller's list, or into nothing.
 * Left-button and finger events both end in Touch, which alone adds to contacts_ and gives each
 * contact a small finger number. On the way a Letterbox maps their positions from the window to
 * the game's screen. Losing focus or pausing empties contacts_ through LiftAll, so a contact ends
 * in a FingerUp or a FingerCancel, not both.
 */
#include "platform/sdl/input_translator.h"

#include <SDL.h>

#include <algorithm>

namespace sb {
namespace {

using Kind = InputEvent::Kind;

// The mouse's key in contacts_. It cannot clash with a finger's, since TranslateTouch drops
// touches that carry SDL_MOUSE_TOUCHID.
constexpr std::pair<std::int64_t, std::int64_t> kMouse{SDL_MOUSE_TOUCHID, 0};

// Keys without a case of their own still give an event, as Key::Other.
Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_BACKQUOTE: return Key::Grave;
        default: return Key::Other;
    }
}

// A touch pad reports its fingers too, but it already moves the mouse.
bool IsTouchPad(SDL_TouchID device) {
    // SDL may only be asked about a device that it lists.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == device) return SDL_GetTouchDeviceType(device) != SDL_TOUCH_DEVICE_DIRECT;
    }
    // A device that SDL does not list is not taken for a touch pad, so its fingers count.
    return false;
}

}  // namespace

void InputTranslator::Translate(const SDL_Event& event, PixelSize window, std::vector<InputEvent>& events) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: TranslateMouse(event, Letterbox(window), events); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: TranslateTouch(event, Letterbox(window), events); break;
        case SDL_MOUSEWHEEL:
            // For a scroll, the position holds the wheel's movement, not a place on the screen.
            events.push_back({.kind = Kind::Scroll, .position = Vec2(event.wheel.x, event.wheel.y)});
            break;
        case SDL_KEYDOWN: events.push_back({.kind = Kind::KeyDown, .key = ToKey(event.key.keysym.sym)}); break;
        case SDL_KEYUP: events.push_back({.kind = Kind::KeyUp, .key = ToKey(event.key.keysym.sym)}); break;
        case SDL_TEXTINPUT: events.push_back({.kind = Kind::Text, .text = event.text.text}); break;
        case SDL_WINDOWEVENT: TranslateWindow(event, events); break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, events); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, events); break;
        case SDL_QUIT: events.push_back({.kind = Kind::Quit}); break;
        default: break;
    }
}

// SDL can echo touches as a mouse and the mouse as touches. Both echoes are dropped, so that one tap acts once.
void InputTranslator::TranslateMouse(const SDL_Event& event, const Letterbox& box, std::vector<InputEvent>& events) {
    // Half a pixel is added to aim at the pixel's centre, and the division gives a fraction of the
    // window, the form in which SDL reports touches. In a window 480 wide, x = 0 becomes 0.5 / 480
    // and x = 479 becomes 479.5 / 480.
    const auto toScreen = [&](int x, int y) { return box.ToScreen((Vec2(x, y) + 0.5f) / Vec2(box.window)); };
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 position = toScreen(event.motion.x, event.motion.y);
        // A press on the black bars makes no contact, so a drag that starts there only hovers.
        if (contacts_.contains(kMouse)) {
            Touch(Kind::FingerMove, kMouse, position, events);
        } else {
            events.push_back({.kind = Kind::Hover, .position = position});
        }
    } else if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::FingerDown : Kind::FingerUp;
        Touch(kind, kMouse, toScreen(event.button.x, event.button.y), events);
    }
}

void InputTranslator::TranslateTouch(const SDL_Event& event, const Letterbox& box, std::vector<InputEvent>& events) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID || IsTouchPad(touch.touchId)) return;
    Kind kind = Kind::FingerMove;
    if (event.type == SDL_FINGERDOWN) kind = Kind::FingerDown;
    if (event.type == SDL_FINGERUP) kind = Kind::FingerUp;
    Touch(kind, {touch.touchId, touch.fingerId}, box.ToScreen({touch.x, touch.y}), events);
}

void InputTranslator::TranslateWindow(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: LiftAll(events); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, events); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false, events); break;
        default: break;
    }
}

// Keeps each source's events in order: one press, then moves, then one end. A second press without
// a release is ignored, and so is a move or release without a contact. Once down, a finger is
// followed even onto the black bars.
void InputTranslator::Touch(Kind kind, Source source, Vec2 position, std::vector<InputEvent>& events) {
    auto contact = contacts_.find(source);
    if (kind == Kind::FingerDown) {
        // A press on the black bars touches nothing.
        if (contact != contacts_.end() || !kScreenRect.Contains(position)) return;
        // The number is worked out before the entry is added, so the new contact does not count
        // itself.
        contact = contacts_.emplace(source, Contact{LowestFreeFinger()}).first;
    } else if (contact == contacts_.end()) {
        return;
    }
    // Kept up to date because LiftAll has no event to take a position from.
    contact->second.position = position;
    events.push_back({.kind = kind, .finger = contact->second.finger, .position = position});
    if (kind == Kind::FingerUp) contacts_.erase(contact);
}

// Acts only on a change: minimising and then entering the background gives one Pause. The cancels
// go out before the Pause, so no finger stays down through it.
void InputTranslator::SetPaused(bool paused, std::vector<InputEvent>& events) {
    if (std::exchange(paused_, paused) == paused) return;
    if (paused) LiftAll(events);
    events.push_back({.kind = paused ? Kind::Pause : Kind::Resume});
}

void InputTranslator::LiftAll(std::vector<InputEvent>& events) {
    for (const auto& [source, contact] : contacts_) {
        events.push_back({.kind = Kind::FingerCancel, .finger = contact.finger, .position = contact.position});
    }
    // With the contacts gone, Touch ignores the releases that SDL still sends for these fingers.
    contacts_.clear();
}

// Reuses numbers so that they stay small: with fingers 0 and 2 down, the next press becomes finger
// 1.
int InputTranslator::LowestFreeFinger() const {
    int finger = 0;
    while (std::ranges::any_of(contacts_, [&](const auto& entry) { return entry.second.finger == finger; })) ++finger;
    return finger;
}

}  // namespace sb
