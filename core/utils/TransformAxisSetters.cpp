/*
 * Each setter reads the whole vector, replaces one component and writes the vector back. The
 * getter and setter of a pair must belong to the same space, local or world. A local value written
 * through a world setter would misplace any object whose parent is moved or turned.
 */
#include "core/utils/TransformAxisSetters.h"

namespace sk {

// Works in world space, unlike the two position setters below.
void TransformAxisSetters::SetPositionY(Transform& t, float value) {
    Vector3 p = t.position();
    p.y = value;
    t.SetPosition(p);
}
void TransformAxisSetters::SetLocalX(Transform& t, float value) {
    Vector3 p = t.localPosition();
    p.x = value;
    t.SetLocalPosition(p);
}
void TransformAxisSetters::SetLocalY(Transform& t, float value) {
    Vector3 p = t.localPosition();
    p.y = value;
    t.SetLocalPosition(p);
}
// Takes an angle relative to the parent; the SetEuler variants further down take world angles.
void TransformAxisSetters::SetLocalEulerX(Transform& t, float value) {
    Vector3 e = t.localEulerAngles();
    e.x = value;
    t.SetLocalEulerAngles(e);
}
void TransformAxisSetters::SetLocalEulerY(Transform& t, float value) {
    Vector3 e = t.localEulerAngles();
    e.y = value;
    t.SetLocalEulerAngles(e);
}
void TransformAxisSetters::SetLocalEulerZ(Transform& t, float value) {
    Vector3 e = t.localEulerAngles();
    e.z = value;
    t.SetLocalEulerAngles(e);
}
void TransformAxisSetters::SetEulerX(Transform& t, float value) {
    Vector3 e = t.eulerAngles();
    e.x = value;
    t.SetEulerAngles(e);
}
void TransformAxisSetters::SetEulerY(Transform& t, float value) {
    Vector3 e = t.eulerAngles();
    e.y = value;
    t.SetEulerAngles(e);
}
void TransformAxisSetters::SetEulerZ(Transform& t, float value) {
    Vector3 e = t.eulerAngles();
    e.z = value;
    t.SetEulerAngles(e);
}

}  // namespace sk
