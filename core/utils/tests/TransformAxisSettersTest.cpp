/*
 * Checks that each axis setter changes its own component and leaves the other two alone. A table
 * pairs every setter with a reader for the same space, world or local, position or Euler angles.
 * One loop builds a fresh parent and child per row, reads, sets, reads again and compares all
 * three axes.
 */
#include "core/utils/TransformAxisSetters.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(TransformAxisSettersTest, EachSetterChangesOneComponentOnly) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    using Setter = void (*)(Transform&, float);
    using Reader = Vector3 (*)(const Transform&);
    // These lambdas must stay free of captures, since only then do they convert to the plain
    // function pointers of Reader.
    const Reader localPos = [](const Transform& t) { return t.localPosition(); };
    const Reader worldPos = [](const Transform& t) { return t.position(); };
    const Reader localEuler = [](const Transform& t) { return t.localEulerAngles(); };
    const Reader worldEuler = [](const Transform& t) { return t.eulerAngles(); };
    struct Case {
        const char* name;
        Setter set;
        Reader read;
        int axis;
        float value;
    };
    // Each value differs from the child's starting one on that axis, so a setter that does nothing
    // fails. SetLocalY takes local (5, 6, 7) to (5, 4, 7).
    const Case cases[] = {
        {"SetPositionY", &TransformAxisSetters::SetPositionY, worldPos, 1, 7.0f},
        {"SetLocalX", &TransformAxisSetters::SetLocalX, localPos, 0, -3.0f},
        {"SetLocalY", &TransformAxisSetters::SetLocalY, localPos, 1, 4.0f},
        {"SetLocalEulerX", &TransformAxisSetters::SetLocalEulerX, localEuler, 0, 45.0f},
        {"SetLocalEulerY", &TransformAxisSetters::SetLocalEulerY, localEuler, 1, 90.0f},
        {"SetLocalEulerZ", &TransformAxisSetters::SetLocalEulerZ, localEuler, 2, 60.0f},
        {"SetEulerX", &TransformAxisSetters::SetEulerX, worldEuler, 0, 15.0f},
        {"SetEulerY", &TransformAxisSetters::SetEulerY, worldEuler, 1, 120.0f},
        {"SetEulerZ", &TransformAxisSetters::SetEulerZ, worldEuler, 2, 75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moved and turned parent makes world and local readings differ, so a setter that
        // writes in the wrong space is caught. The child starts at world height 2 + 6 = 8, and
        // SetPositionY must bring that to 7.
        GameObject& parent = h.world().CreateGameObject("Parent");
        parent.transform().SetPosition(Vector3(1, 2, 3));
        parent.transform().SetEulerAngles(Vector3(0, 30, 0));
        GameObject& object = h.world().CreateGameObject("Object");
        object.transform().SetParent(&parent.transform(), false);
        object.transform().SetLocalPosition(Vector3(5, 6, 7));
        object.transform().SetLocalEulerAngles(Vector3(10, 20, 30));

        const Vector3 before = c.read(object.transform());
        c.set(object.transform(), c.value);
        const Vector3 after = c.read(object.transform());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after[i], i == c.axis ? c.value : before[i], 1e-3f) << "axis " << i;
    }
}

}  // namespace
}  // namespace sk
