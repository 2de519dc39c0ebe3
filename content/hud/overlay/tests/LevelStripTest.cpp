/*
 * Checks the level strip alone, on a canvas built by hand in a world with no match started.
 * Experience added through ExperienceEvents must move the fill line and change the label.
 */
#include <gtest/gtest.h>

#include "content/hud/overlay/tests/OverlayBed.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ExperienceEvents.h"
#include "hud/smallcontrols/PlayerLevelWidget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk::testing {
namespace {

TEST(LevelStripTest, TheStripFillsByTheExperienceOverTheLevelsThreshold) {
    OverlayBed bed(1, true);
    PlayerLevelWidget* strip = nullptr;
    bed.On(0, [&] {
        Canvas& canvas = Canvas::Create("Strip");
        RectTransform& line = RectTransform::Create("Line", &canvas.transform());
        // At 200 wide the line sits at x = -200 when empty and 0 when full; 25 of 40 gives -75.
        line.SetSizeDelta(Vector2(200, 10));
        strip = &canvas.gameObject().AddComponent<PlayerLevelWidget>();
        strip->progressLine = &line;
        strip->playerLevelLabel =
            &WidgetFactory::Label(canvas.transform(), "Level", "", Vector2(40, 20));
    });
    bed.Step();
    // Adding the difference brings the total to 25 whatever was stored: from 10 it adds 15.
    bed.On(0, [&] { ExperienceEvents::AddExperience(25 - DataModel::GetLocalXp()); });
    ASSERT_EQ(bed.Experience(0), 25);
    bed.On(0, [&] { ASSERT_EQ((*DataModel::instance)->GetNextLevelXp(), 40); });
    // 25 of 40: filled to 62.5 %.
    EXPECT_FLOAT_EQ(strip->progressLine->localPosition().x, -200.0f + 0.625f * 200.0f);
    EXPECT_EQ(strip->playerLevelLabel->text(), "2");
    // Without a level table the threshold is 0: the line stays empty.
    bed.On(0, [&] {
        (*DataModel::instance)->levels.clear();
        // With a threshold of 0 the ratio 25 / 0 has no usable value, so the strip must treat it
        // as empty.
        strip->Refresh();
    });
    EXPECT_FLOAT_EQ(strip->progressLine->localPosition().x, -200.0f);
}

}  // namespace
}  // namespace sk::testing
