#pragma once

// Shared with the catalogue, which lists team colours by it.
#include "core/catalogue/TeamID.h"
