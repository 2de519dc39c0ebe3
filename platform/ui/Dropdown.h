#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"  // copying the item handles needs the whole type
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

struct DropdownOption {
    std::string text;
    Sprite image;
};

// A choice among options. The caption shows the chosen option. A click opens
// the list: one button per option below the dropdown, over everything else,
// with a screen-wide blocker behind it that closes the list when touched.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    WidgetEvent<int> onValueChanged;

    const std::vector<DropdownOption>& options() const { return options_; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    // Empties the list; the value becomes 0 without notifying.
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; listeners hear only real changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Writes the chosen option into the caption text and image.
    void RefreshShownValue();

    Text* captionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image) { captionImage_ = Handle<Image>(image); }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The option rows while the list is open (for tests and the window).
    std::vector<RectTransform*> itemRects() const;

    void OnPointerClick(PointerEventData& event) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Handle<Text> captionText_;
    Handle<Image> captionImage_;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    std::vector<Handle<RectTransform>> items_;
};

}  // namespace sk
