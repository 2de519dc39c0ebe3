#pragma once

namespace sk {

class GameObject;

// The promo-code screen as a template: an entry panel (title, code input,
// apply button, status line) and a reward panel (headline and reward text),
// with the screen component wired to them and given the content's code table.
// The menu places a copy under its canvas and points the balance target at
// its coin display.
class PromoCodeScreenTemplate {
public:
    static constexpr const char* kName = "PromocodesScreen";

    // Builds the screen under `root` (a template root or a new object).
    static void Build(GameObject& root);
    // Registers the builder under kName (once per process is enough).
    static void Register();
};

}  // namespace sk
