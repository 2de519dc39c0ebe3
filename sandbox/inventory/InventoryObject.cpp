#include "sandbox/inventory/InventoryObject.h"
