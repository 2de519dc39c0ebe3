#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/media/Camera.h"
#include "platform/ui/InputField.h"

namespace sk {

// The sandbox's save panel: the typed name becomes a title, the camera's
// view its cover picture, and the props of the scene the saved map; the
// panel hides once the map is in the cloud. A later save under the same
// title replaces the earlier map.
class SaveGamePanel : public MonoBehaviour {
public:
    static constexpr const char* kNoCameraError =
        "Ошибка: Не найдена камера для создания скриншота!";
    static constexpr const char* kDefaultName = "MySave";
    // The cleaned name is cut here, so that the title still makes a store key
    // and the name of the room it is reopened in.
    static constexpr std::size_t kMaxNameLength = 100;

    Handle<InputField> gameNameInput;
    // The scene's main camera at the moment of saving when unset.
    Handle<Camera> screenshotCamera;
    int screenshotWidth = 256;
    int screenshotHeight = 256;

    static void DeclareMessages(MessageTable& t);

    // The save button.
    void OnSaveBtnClick();
    Routine CaptureCoverRoutine(std::string title);
    Task<> SaveToCloudAsync(std::string title);

    // Blanks to '_', then only letters, digits, '_' and '-' kept ("MySave" when
    // nothing is left), then "_game_" and the local time as hh-mm-ss on the
    // 12-hour clock.
    static std::string BuildTitle(std::string_view typed, double localSeconds);
    // The title being saved, or empty.
    const std::string& savingTitle() const { return savingTitle_; }

private:
    std::string savingTitle_;
};

}  // namespace sk
