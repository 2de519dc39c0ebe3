/*
 * Turns a click on the save button into a cover picture in the data folder and a map in the cloud.
 * The click fixes the title once and hands it through the coroutine to the cloud task, so picture
 * and map share one name. A missing camera or a refused picture size ends the run before either is
 * stored.
 */
#include "sandbox/saving/SaveGamePanel.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/media/Texture2D.h"
#include "sandbox/saving/GameSavingManager.h"

namespace sk {

void SaveGamePanel::DeclareMessages(MessageTable& t) {
    t.Add("OnSaveBtnClick", &SaveGamePanel::OnSaveBtnClick);
}

std::string SaveGamePanel::BuildTitle(std::string_view typed, double localSeconds) {
    std::string name;
    for (char c : typed) {
        if (c == ' ')
            c = '_';
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (kept && name.size() < kMaxNameLength)
            name += c;
    }
    if (name.empty())
        name = kDefaultName;
    // fmod keeps the sign of its first argument, so a negative time leaves a negative remainder,
    // and one added day brings it into 0..86399. For example -1 becomes 86399, which prints as
    // 11-59-59.
    double day = std::fmod(std::floor(localSeconds), 86400.0);
    if (day < 0)
        day += 86400.0;
    const int seconds = static_cast<int>(day);
    // 45296 is 12:34:56, where 12 % 12 gives 0 and the clock has to show 12.
    int hours = (seconds / 3600) % 12;
    if (hours == 0)
        hours = 12;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d-%02d-%02d", hours, (seconds / 60) % 60, seconds % 60);
    return name + "_game_" + clock;
}

void SaveGamePanel::OnSaveBtnClick() {
    if (!screenshotCamera)
        screenshotCamera = Camera::main();
    if (!screenshotCamera) {
        Debug::LogError(kNoCameraError);
        return;
    }
    const InputField* input = gameNameInput.Get();
    const std::string title =
        BuildTitle(input != nullptr ? input->text() : std::string(), Time::localNow());
    StartCoroutine(CaptureCoverRoutine(title));
}

Routine SaveGamePanel::CaptureCoverRoutine(std::string title) {
    co_await WaitForEndOfFrame{};
    // Read again after the wait, because the camera may have been destroyed since the click.
    Camera* camera = screenshotCamera.Get();
    if (camera == nullptr) {
        Debug::LogError(kNoCameraError);
        co_return;
    }
    const int width = screenshotWidth;
    const int height = screenshotHeight;
    auto target = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24);
    if (target->width() != width || target->height() != height) {
        Debug::LogError("Cover picture: a size of " + std::to_string(width) + " x " +
                        std::to_string(height) + " is refused");
        co_return;
    }
    camera->SetTargetTexture(target);
    camera->Render();
    Texture2D picture(width, height, TextureFormat::RGB24, false);
    picture.SetPixels32(target->GetPixels32());
    picture.Apply();
    camera->SetTargetTexture(nullptr);
    target.reset();
    // The result does not gate the cloud save: a map can be stored without a cover.
    GameSavingManager::SaveCoverImage(title, picture);
    SaveToCloudAsync(title);
}

Task<> SaveGamePanel::SaveToCloudAsync(std::string title) {
    // Taken before the await, since the panel can be destroyed while the save runs; no member is
    // touched afterwards until this handle is checked.
    Handle<SaveGamePanel> self(this);
    savingTitle_ = title;
    CloudStatus saved = co_await GameSavingManager::SaveCurrentGameWithNameAsync(title);
    if (!self)
        co_return;
    savingTitle_.clear();
    if (!saved) {
        // The panel stays open for another try; the cover file stays too.
        Debug::LogError("Saving the map '" + title + "' failed: " + saved.error().message);
        co_return;
    }
    gameObject().SetActive(false);
}

}  // namespace sk
