#pragma once

// The vehicle sound family record is shared with the audio container, which
// defines it; the catalogue reaches it under this path.
#include "core/services/SoundsPack.h"
