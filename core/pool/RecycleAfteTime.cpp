#include "core/pool/RecycleAfteTime.h"

#include "core/pool/ObjectPool.h"

namespace sk {

void RecycleAfteTime::OnEnable() {
    StopAllCoroutines();
    StartCoroutine(RecycleLater());
}

Routine RecycleAfteTime::RecycleLater() {
    co_await WaitForSeconds{time};
    ObjectPool::Recycle(&gameObject());
}

}  // namespace sk
