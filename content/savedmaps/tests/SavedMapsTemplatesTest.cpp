/*
 * Checks the saved maps' widget trees by building them in a test world and then reading or
 * clicking the result. Both tests register the builders first and do their engine work inside the
 * harness's Run. One looks at the screen's wired fields and the shape of its row; the other drives
 * the save panel only through its buttons' click events.
 */
#include "content/savedmaps/SavedMapsTemplates.h"

#include <gtest/gtest.h>

#include "menus/savedmaps/LoadSavedGameScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "sandbox/saving/SaveGamePanel.h"

namespace sk {
namespace {

// Inactive children are searched too, so a button on a hidden panel is found. The first match
// wins; no match gives null.
Button* ButtonNamed(GameObject& root, const char* name) {
    for (Button* button : root.GetComponentsInChildren<Button>(true)) {
        if (button->gameObject().name() == name)
            return button;
    }
    return nullptr;
}

TEST(SavedMapsTemplatesTest, TheScreenHasItsWidgetsAndARowWithLabelThenDelete) {
    SavedMapsTemplates::Register();
    testing::WorldHarness h;
    h.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Menu");
        GameObject* object = Object::InstantiateTemplate(SavedMapsTemplates::kScreen);
        ASSERT_NE(object, nullptr);
        object->transform().SetParent(&canvas.transform(), false);
        auto* screen = object->GetComponent<LoadSavedGameScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->container);
        EXPECT_TRUE(screen->searchInput);
        EXPECT_TRUE(screen->gameModeSelectionMenu);
        EXPECT_TRUE(screen->messageLabel);
        ASSERT_TRUE(screen->rowTemplate);
        const Transform& row = screen->rowTemplate->transform();
        // The children are read by index, so the label has to stay first and the delete button
        // second. Further children are allowed.
        ASSERT_GE(row.childCount(), 2);
        EXPECT_NE(row.GetChild(0)->GetComponent<Text>(), nullptr);
        EXPECT_NE(row.GetChild(1)->GetComponent<Button>(), nullptr);
        EXPECT_NE(screen->rowTemplate->GetComponent<Button>(), nullptr);
    });
}

TEST(SavedMapsTemplatesTest, TheSaveButtonOpensThePanelWhoseButtonsSaveAndClose) {
    SavedMapsTemplates::Register();
    testing::WorldHarness h;
    GameObject* root = nullptr;
    h.Run(0, [&] {
        SavedMapsTemplates::AddSavePanel(h.world());
        root = GameObject::Find(SavedMapsTemplates::kSavePanel);
    });
    // Asserted outside the lambda: a failed ASSERT inside one leaves only the lambda, and the test
    // would go on with a null root.
    ASSERT_NE(root, nullptr);
    h.StepFrames(1);
    h.Run(0, [&] {
        GameObject* window = GameObject::Find("SavePanel");
        ASSERT_EQ(window, nullptr) << "hidden until opened";
        ButtonNamed(*root, "SaveMapButton")->onClick.Invoke();
        // Includes inactive objects, so a panel that failed to open is reported by the activeSelf
        // check and not as missing.
        SaveGamePanel* panel = root->GetComponentInChildren<SaveGamePanel>(true);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->gameObject().activeSelf());
        // No camera in this scene: the save stops with its error line.
        ButtonNamed(*root, "SaveButton")->onClick.Invoke();
        EXPECT_TRUE(h.world().log().Contains(SaveGamePanel::kNoCameraError, LogLevel::Error));
        ButtonNamed(*root, "CloseButton")->onClick.Invoke();
        EXPECT_FALSE(panel->gameObject().activeSelf());
    });
}

}  // namespace
}  // namespace sk
