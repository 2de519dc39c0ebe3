#include "core/utils/RectUtil.h"

// Nothing to define: the component only carries scene data.
