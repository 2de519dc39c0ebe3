#include "core/pool/PooledObject.h"

#include "core/pool/ObjectPool.h"

namespace sk {

void PooledObject::RecycleSelf() {
    ObjectPool::Recycle(&gameObject());
}

}  // namespace sk
