#pragma once

#include "core/screens/BaseScreen.h"

namespace sk {

// The screen stack's high-scores slot: the base screen's steps only.
class HighscoresScreen : public BaseScreen {};

}  // namespace sk
