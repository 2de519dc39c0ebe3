#include "core/diagnostics/TestScript.h"

// Nothing to define: the class exists so scenes can carry it.
