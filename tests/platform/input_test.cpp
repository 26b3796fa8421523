/*
 * Feeds SDL events to the input translator and compares the resulting game events as short texts.
 * Window pixels become points on a 1280 by 720 stage with y growing upward, and SDL's finger ids
 * become small numbers from 0.
 */
#include <SDL.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>

#include "platform/sdl/input_translator.h"

namespace sb {
namespace {

using testing::ElementsAre;

// A 4:3 window of half the screen's width, so with bars of 60 above and below.
constexpr PixelSize kWindow{640, 480};

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
    return {.button = {.type = type, .which = mouse, .button = button, .x = x, .y = y}};
}

SDL_Event Motion(int x, int y) {
    return {.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}};
}

// The default device is an ordinary touch screen, unlike the special id SDL gives to touches made
// from the mouse.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x = 0.5f, SDL_TouchID device = 7) {
    return {.tfinger = {.type = type, .touchId = device, .fingerId = finger, .x = x, .y = 0.5f}};
}

SDL_Event WindowEvent(Uint8 what) {
    return {.window = {.type = SDL_WINDOWEVENT, .event = what}};
}

std::string Describe(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const std::string where =
        fmt::format("{} at {} {}", event.finger, std::lround(event.position.x), std::lround(event.position.y));
    switch (event.kind) {
        case Kind::FingerDown: return "down " + where;
        case Kind::FingerMove: return "move " + where;
        case Kind::FingerUp: return "up " + where;
        case Kind::FingerCancel: return "cancel " + where;
        case Kind::Hover: return "hover";
        case Kind::Pause: return "pause";
        case Kind::Resume: return "resume";
        default: return "other";
    }
}

// One translator serves the whole list, since fingers and focus carry over from event to event.
std::vector<std::string> Translate(std::initializer_list<SDL_Event> given) {
    InputTranslator translator;
    std::vector<InputEvent> events;
    for (const SDL_Event& event : given) translator.Translate(event, kWindow, events);
    std::vector<std::string> described;
    std::ranges::transform(events, std::back_inserter(described), Describe);
    return described;
}

TEST(InputTranslator, TheLeftButtonIsAFingerInsideTheLetterbox) {
    // The scale is 2 and points are taken at pixel centres: (0, 60) gives x = 0.5 * 2 = 1 and y =
    // 720 - 0.5 * 2 = 719. A press in the bar at y = 30 is dropped along with its release. A
    // finger already down is still released outside, at 720 - 370.5 * 2 = -21.
    EXPECT_THAT(Translate({Motion(5, 5), Button(SDL_MOUSEBUTTONDOWN, 100, 30), Button(SDL_MOUSEBUTTONUP, 100, 30),
                           Button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONDOWN, 0, 60),
                           Motion(639, 419), Button(SDL_MOUSEBUTTONUP, 639, 430)}),
                ElementsAre("hover", "down 0 at 1 719", "move 0 at 1279 1", "up 0 at 1279 -21"));
}

TEST(InputTranslator, OneTapActsOnceHoweverItIsEchoed) {
    EXPECT_THAT(
        Translate({Touch(SDL_FINGERDOWN, 55), Button(SDL_MOUSEBUTTONDOWN, 320, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                   Touch(SDL_FINGERDOWN, 0, 0.5f, SDL_MOUSE_TOUCHID), Touch(SDL_FINGERUP, 55),
                   Button(SDL_MOUSEBUTTONUP, 320, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}),
        ElementsAre("down 0 at 640 360", "up 0 at 640 360"));
}

TEST(InputTranslator, FingersKeepTheirNumbersAndAreAllLiftedWhenFocusIsLost) {
    // Lifting 55 frees number 0, which 57 then takes, while 56 keeps 1. Losing focus cancels both
    // where they last were, so the later release of 56 finds nothing to lift.
    EXPECT_THAT(Translate({Touch(SDL_FINGERDOWN, 55), Touch(SDL_FINGERDOWN, 56), Touch(SDL_FINGERUP, 55),
                           Touch(SDL_FINGERMOTION, 56, 0.25f), Touch(SDL_FINGERDOWN, 57),
                           WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Touch(SDL_FINGERUP, 56)}),
                ElementsAre("down 0 at 640 360", "down 1 at 640 360", "up 0 at 640 360", "move 1 at 320 360",
                            "down 0 at 640 360", "cancel 1 at 320 360", "cancel 0 at 640 360"));
}

TEST(InputTranslator, OnlyComingBackFromMinimisedResumes) {
    // Restoring a maximised window sends the same SDL event as coming back from minimised, so the
    // translator must remember whether it had paused.
    EXPECT_THAT(Translate({WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED),
                           WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)}),
                ElementsAre("pause", "resume"));
}

}  // namespace
}  // namespace sb
