#pragma once
#include "engine/ui/Color.h"

// The game's look in one place: colours, type sizes and spacing of every scene.
namespace Style {
inline const Color BACKGROUND_TOP = Color::rgb(0x1F, 0x2A, 0x4D);
inline const Color BACKGROUND_BOTTOM = Color::rgb(0x2C, 0x3E, 0x73);
// The bars beside (or above and below) the portrait frame on a screen of another shape.
inline const Color BACKGROUND_BORDER = BACKGROUND_TOP;
inline const Color CARD = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color LABEL_DARK = Color::rgb(0x32, 0x32, 0x32);
inline const Color LABEL_LIGHT = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color ANSWER_VALIDATE = Color::rgb(0xFF, 0xC9, 0x40);
inline const Color ANSWER_CORRECT = Color::rgb(0x2E, 0xAD, 0x6B);
inline const Color ANSWER_INCORRECT = Color::rgb(0xE0, 0x50, 0x50);
inline const Color ANSWER_REMOVED = Color::rgb(0xB8, 0xBE, 0xC9);
// Captions on a coloured button (a revealed answer, most theme buttons): the dark grey
// of a white card reads too faintly on green and red, this near-black does not.
inline const Color LABEL_ON_COLOR = Color::rgb(0x14, 0x14, 0x14);
// The caption of an answer the 50:50 removed: dimmed, yet still readable on its grey.
inline const Color LABEL_REMOVED = Color::rgb(0x3C, 0x40, 0x49);
inline const Color GOLD = Color::rgb(0xFF, 0xC9, 0x40);
// Captions on the blue background (level, time, points, the main scene's subtitle).
inline const Color LABEL_MUTED = Color::rgb(0xC8, 0xD2, 0xF0);
// Second lines on a white card (a games screen's subtitle and row details).
inline const Color LABEL_DETAIL = Color::rgb(0x5A, 0x5F, 0x6B);
// The smallest print on a white card (the network under a house advertisement).
inline const Color LABEL_FAINT = Color::rgb(0x8A, 0x90, 0x9C);
// Translucent white cards on the blue background: the coin counters, the time bar's
// track and the round back button of the results.
inline const Color GLASS = Color::rgb(0xFF, 0xFF, 0xFF, 40);
inline const Color GLASS_TRACK = Color::rgb(0xFF, 0xFF, 0xFF, 50);
inline const Color GLASS_BUTTON = Color{1, 1, 1, 0.18f};
// A control that floats over a full-screen overlay (the house advertisement's close).
inline const Color CARD_FLOATING = Color::rgb(0xFF, 0xFF, 0xFF, 230);
// The rows of a list on a white card.
inline const Color ROW = Color::rgb(0xF0, 0xF2, 0xF7);
// Darkens the scene under a modal overlay; the overlay card sits on it.
inline const Color DIM = Color::rgb(0x10, 0x16, 0x2B, 0xC0);
// A toast is a dark translucent pill with a light label, so it never reads as one of
// the white answer buttons it may pass over.
inline const Color TOAST = Color::rgb(0x10, 0x16, 0x2B, 0xE6);
// The five shared colours of every dialog (about box, rate prompt, notices, language
// picker): the shade over the scene, the panel, its texts, its buttons and their captions.
inline const Color DIALOG_SHADE = Color::rgb(0x10, 0x16, 0x2B, 0xB8);
inline const Color DIALOG_PANEL = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color DIALOG_TEXT = Color::rgb(0x32, 0x32, 0x32);
inline const Color DIALOG_BUTTON = Color::rgb(0x2F, 0x80, 0xED);
inline const Color DIALOG_BUTTON_TEXT = Color::rgb(0xFF, 0xFF, 0xFF);
// The overflow menu: a lighter shade (the scene stays readable behind it) and its rows.
inline const Color MENU_SHADE = Color::rgb(0x10, 0x16, 0x2B, 0x80);

// Theme colours, in theme order 1 to 6, then all themes.
inline const Color THEME_SCIENCE = Color::rgb(0x2E, 0xAD, 0x6B);
inline const Color THEME_ARTS = Color::rgb(0x8E, 0x5B, 0xD0);
inline const Color THEME_HISTORY = Color::rgb(0xD0, 0x8A, 0x2E);
inline const Color THEME_ENTERTAINMENT = Color::rgb(0xE0, 0x45, 0x7B);
inline const Color THEME_GEOGRAPHY = Color::rgb(0x2F, 0x80, 0xED);
inline const Color THEME_SPORTS = Color::rgb(0xF2, 0x99, 0x4A);
inline const Color THEME_ALL = Color::rgb(0x17, 0xA2, 0xB8);

inline Color themeColor(int theme) {
    switch (theme) {
    case 1:
        return THEME_SCIENCE;
    case 2:
        return THEME_ARTS;
    case 3:
        return THEME_HISTORY;
    case 4:
        return THEME_ENTERTAINMENT;
    case 5:
        return THEME_GEOGRAPHY;
    case 6:
        return THEME_SPORTS;
    default:
        return THEME_ALL;
    }
}
// The caption colour on a theme's button: white only where it reads well enough.
inline Color themeLabel(int theme) {
    return theme == 2 ? LABEL_LIGHT : LABEL_ON_COLOR;
}
// Sprite and translation-tag suffix of a theme: every value but 1 to 6 is all themes.
inline const char* themeKey(int theme) {
    switch (theme) {
    case 1:
        return "science";
    case 2:
        return "arts";
    case 3:
        return "history";
    case 4:
        return "entertainment";
    case 5:
        return "geography";
    case 6:
        return "sports";
    default:
        return "all";
    }
}

constexpr int FONT_QUESTION = 30;
constexpr int FONT_ANSWER = 24;
constexpr int FONT_LABEL = 20;
constexpr int FONT_SMALL = 16;
constexpr float MARGIN = 24;
constexpr float GAP = 16;
constexpr float TOUCH_HEIGHT = 64;
constexpr float CARD_RADIUS = 18;
// Corners of the rows and buttons of a list on a card.
constexpr float ROW_RADIUS = 12;

// The banner strip's height in the canvas, at its full width (the scenes that carry a
// banner keep this much free at its edge).
constexpr float BANNER_HEIGHT = 84;

// Draw order of the canvases, bottom to top. Every canvas takes its place from this one
// list, so no two overlays claim the top.
enum DrawOrder : int {
    ORDER_SCENE = 0,           // the loaded scene's own canvas
    ORDER_BANNER = 650,        // the banner strip lies over the scene's free edge
    ORDER_MENU = 700,          // the overflow menu over the scene
    ORDER_DIALOG = 800,        // dialogs, over the menu that opens some of them
    ORDER_GAMES_OVERLAY = 900, // games-services screens over the scene
    ORDER_TOAST = 950,         // a short message, readable over a games screen too
    ORDER_HOUSE_AD = 1000,     // a full-screen advertisement covers everything
    ORDER_HOUSE_VIDEO = 1050,  // a rewarded video, over an advertisement its banner opened
    ORDER_CONSENT = 1100,      // the consent form is answered before any ad shows
};
} // namespace Style
