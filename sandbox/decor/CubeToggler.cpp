/*
 * Offers ToggleCubes as a message by name; it hides one list and shows the other, and a second
 * call does not reverse that.
 */
#include "sandbox/decor/CubeToggler.h"

namespace sk {

void CubeToggler::DeclareMessages(MessageTable& t) {
    t.Add("ToggleCubes", &CubeToggler::ToggleCubes);
}

void CubeToggler::ToggleCubes() {
    for (const Handle<GameObject>& cube : cubesToHide) {
        if (GameObject* object = cube.Get())
            object->SetActive(false);
    }
    // Runs second, so an object in both lists ends up shown.
    for (const Handle<GameObject>& cube : cubesToShow) {
        if (GameObject* object = cube.Get())
            object->SetActive(true);
    }
}

}  // namespace sk
