#pragma once

#include "sandbox/inventory/InventoryCarObject.h"

namespace sk {

// A placed motorbike: a car to the sandbox.
class InventoryMotoObject : public InventoryCarObject {};

}  // namespace sk
