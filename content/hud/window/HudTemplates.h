#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class FragsWidget;
class GameObject;
class GameWindow;
class Transform;

// The in-match window as widget trees: the template "GameWindow" (a canvas
// scaled from 1280 x 720 with the window's component, the HUD, the scores
// widget, the panels and every final table) and the row template the tables
// copy. Sizes are reference pixels; positions are from the parent's centre
// unless a name says otherwise.
class HudTemplates {
public:
    static constexpr const char* kWindow = "GameWindow";
    static constexpr const char* kRow = "TeamPlayerRowFinal";
    static constexpr Vector2 kReference{1280.0f, 720.0f};
    // Above the touch controls (whose look area takes every press it gets).
    static constexpr int kSortingOrder = 20;

    // The look of the match screen.
    static constexpr Color kTeamAColor{0.25f, 0.55f, 1.0f, 1.0f};
    static constexpr Color kTeamBColor{0.95f, 0.30f, 0.25f, 1.0f};
    static constexpr Color kStrip{0.06f, 0.08f, 0.12f, 0.72f};
    static constexpr Color kTimerColor{1.0f, 0.92f, 0.55f, 1.0f};
    static constexpr Color kTableBackdrop{0.02f, 0.03f, 0.06f, 0.80f};
    static constexpr Color kTable{0.13f, 0.16f, 0.23f, 0.98f};
    static constexpr Color kRowColor{0.20f, 0.24f, 0.33f, 1.0f};
    static constexpr Color kOwnRowColor{0.93f, 0.55f, 0.16f, 1.0f};
    static constexpr Color kVictoryColor{0.35f, 0.85f, 0.35f, 1.0f};
    static constexpr Color kDefeatColor{0.90f, 0.30f, 0.25f, 1.0f};
    static constexpr Color kSuppressionColor{0.55f, 0.05f, 0.02f, 0.0f};

    // The HUD's places: the timer at the top centre, the ammunition at the
    // top right (under the room button), the chat rows at the top left.
    static constexpr Vector2 kTimer{0.0f, 322.0f};
    static constexpr Vector2 kAmmo{548.0f, 240.0f};
    static constexpr Vector2 kChatTop{-440.0f, 250.0f};
    static constexpr int kChatRows = 5;
    // The final tables' window.
    static constexpr Vector2 kTableSize{980.0f, 600.0f};
    static constexpr Vector2 kRowSize{430.0f, 40.0f};
    // Play again and main menu, under each table's window.
    static constexpr Vector2 kPlayAgain{-140.0f, -kTableSize.y / 2 + 48.0f};
    static constexpr Vector2 kMainMenu{140.0f, -kTableSize.y / 2 + 48.0f};

    static void BuildWindow(GameObject& root);
    static void BuildRow(GameObject& root);
    // Registers both templates (once per process).
    static void Register();
    // Puts the window into the map scene being built in the current world.
    static GameWindow* AddToScene();
    // Adds the window to every map scene (the game does so at start-up).
    static void RegisterMapPart();

private:
    static FragsWidget& BuildScores(Transform& hud);
    static void BuildFinalTables(GameWindow& window, Transform& parent);
};

}  // namespace sk
