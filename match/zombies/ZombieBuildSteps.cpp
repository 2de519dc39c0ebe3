/*
 * Looks up wave rows and drives the build-phase widgets for the zombie modes. It keeps no state of
 * its own, and each widget may be null on its own.
 */
#include "match/zombies/ZombieBuildSteps.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sk::zombie_build {

const Wave& WaveAt(const std::vector<Wave>& waves, int index) {
    // Static, so the returned reference stays valid after the call.
    static const Wave kNone{};
    if (waves.empty())
        return kNone;
    // With 12 rows, index 15 gives row 11 and index -1 gives row 0.
    return waves[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(waves.size()) - 1))];
}

// buildTime must be above zero, as it is both divisor and upper bound. At 15 of 60 seconds the bar
// stands at 0.25 and the timer gets 45.
void ShowProgress(Slider* bar, Text* timer, const char* timerFormat, double elapsed,
                  float buildTime) {
    if (bar != nullptr) {
        bar->gameObject().SetActive(true);
        bar->SetValueWithoutNotify(std::clamp(static_cast<float>(elapsed / buildTime), 0.0f, 1.0f));
    }
    if (timer != nullptr) {
        const double total = static_cast<double>(buildTime);
        timer->SetText(Format::String(timerFormat, std::clamp(total - elapsed, 0.0, total)));
    }
}

void ShowDone(Button* button, Slider* bar, Text* timer, const char* doneText) {
    if (button != nullptr)
        button->SetInteractable(false);
    if (bar != nullptr)
        bar->gameObject().SetActive(false);
    if (timer != nullptr)
        timer->SetText(doneText);
}

}  // namespace sk::zombie_build
