#include "core/diagnostics/AppBuildSettings.h"

// Nothing to define: the class exists so scenes can carry it.
