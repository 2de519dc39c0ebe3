#include "core/utils/GizmoDrawUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace {

TEST(GizmoDrawUtilsTest, CylinderAlongZHasFourSidesAndTwoClosedCircles) {
    const Vector3 c(1, 2, 3);
    const auto lines = GizmoDrawUtils::WireCylinderLines(c, Vector3(0, 0, 1), 2.0f, 4.0f);
    ASSERT_EQ(lines.size(), 4u + 2u * 63u);
    // Side lines run the length of the axis at the radius.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Vector3::Distance(lines[i].from, lines[i].to), 4.0f, 1e-4f);
        const Vector3 off = lines[i].from - c;
        EXPECT_NEAR(off.z, 2.0f, 1e-4f);
        EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y), 2.0f, 1e-4f);
    }
    // Every circle point lies at the radius, on its end plane.
    for (std::size_t i = 4; i < lines.size(); ++i) {
        const Vector3 off = lines[i].from - c;
        EXPECT_NEAR(std::abs(off.z), 2.0f, 1e-4f);
        EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y), 2.0f, 1e-4f);
    }
    EXPECT_NO_FATAL_FAILURE(GizmoDrawUtils::DrawWireCylinder(c, Vector3(0, 0, 1), 2.0f, 4.0f));
}

}  // namespace
}  // namespace sk
