/*
 * Runs the rating prompt of the main menu from two saved preferences, a launch counter and a
 * never-ask flag. Start makes the whole decision and ends by hiding or showing the window. The
 * button handlers are reached by name through the message table: Yes and Never both set the flag,
 * which makes later Starts return before they count, while Later leaves it alone, so the prompt
 * comes back one period on.
 */
#include "menus/banner/ReviewGameWidget.h"

#include "core/catalogue/DataModel.h"
#include "core/screens/ScreenManager.h"
#include "menus/common/MenuUi.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

void ReviewGameWidget::DeclareMessages(MessageTable& t) {
    t.Add("OnBtnYes", &ReviewGameWidget::OnBtnYes);
    t.Add("OnBtnLater", &ReviewGameWidget::OnBtnLater);
    t.Add("OnBtnNever", &ReviewGameWidget::OnBtnNever);
}

int ReviewGameWidget::GetMenuLaunches() {
    return PlayerPrefs::GetInt(kMenuLaunchesCount, 0);
}

void ReviewGameWidget::SetMenuLaunches(int count) {
    PlayerPrefs::SetInt(kMenuLaunchesCount, count);
}

bool ReviewGameWidget::IsNeverAsk() {
    return PlayerPrefs::GetInt(kNeverAskRate, 0) == 1;
}

void ReviewGameWidget::SetNeverAsk(bool never) {
    PlayerPrefs::SetInt(kNeverAskRate, never ? 1 : 0);
}

void ReviewGameWidget::HideWindow() {
    menu_ui::SetActive(window, false);
}

void ReviewGameWidget::Start() {
    const ScreenManager* screens = (*ScreenManager::instance).Get();
    if (screens == nullptr || !screens->IsMainMenuCurrent() || IsNeverAsk()) {
        HideWindow();
        return;
    }
    const int count = GetMenuLaunches() + 1;
    // Saved before the checks below, so a launch that hides the window for want of a store link
    // still uses up its number.
    SetMenuLaunches(count);
    // With a period of 5, launches 5 and 10 pass and 6 to 9 do not. A period of zero or less turns
    // the prompt off and is tested first, because the modulo would divide by zero.
    if (askingLaunchPeriod <= 0 || count % askingLaunchPeriod != 0) {
        HideWindow();
        return;
    }
    const DataModel* catalogue = (*DataModel::instance).Get();
    const std::string android = catalogue != nullptr ? catalogue->gameUrlAndroid : "";
    const std::string ios = catalogue != nullptr ? catalogue->gameUrlIOS : "";
    // Only the link of the running platform matters. When neither platform flag is set the window
    // still shows, and OnBtnYes opens fallbackUrl.
    if ((*DataModel::isAndroid && android.empty()) || (*DataModel::isIOS && ios.empty())) {
        HideWindow();
        return;
    }
    menu_ui::SetActive(window, true);
}

void ReviewGameWidget::OnBtnYes() {
    HideWindow();
    SetNeverAsk(true);
    const DataModel* catalogue = (*DataModel::instance).Get();
    if (catalogue != nullptr && *DataModel::isAndroid && !catalogue->gameUrlAndroid.empty())
        Application::OpenURL(catalogue->gameUrlAndroid);
    else if (catalogue != nullptr && *DataModel::isIOS && !catalogue->gameUrlIOS.empty())
        Application::OpenURL(catalogue->gameUrlIOS);
    else
        Application::OpenURL(fallbackUrl);
}

void ReviewGameWidget::OnBtnLater() {
    HideWindow();
}

void ReviewGameWidget::OnBtnNever() {
    SetNeverAsk(true);
    HideWindow();
}

}  // namespace sk
