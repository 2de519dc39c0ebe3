#include "core/diagnostics/AdsController.h"

// Nothing to define: the class exists so scenes can carry it.
