#pragma once

#include <vector>

#include "match/zombies/Wave.h"

namespace sk {

class Button;
class Slider;
class Text;

// What the zombie modes share of their wave tables and their build phase.
namespace zombie_build {

// The row `index` of the table, the last one past its end; an empty table gives the defaults.
const Wave& WaveAt(const std::vector<Wave>& waves, int index);

// A build `elapsed` seconds into `buildTime`: the bar shown and filled, the timer counting down.
void ShowProgress(Slider* bar, Text* timer, const char* timerFormat, double elapsed,
                  float buildTime);

// The build over: its button off, its bar gone and `doneText` in the timer.
void ShowDone(Button* button, Slider* bar, Text* timer, const char* doneText);

}  // namespace zombie_build
}  // namespace sk
