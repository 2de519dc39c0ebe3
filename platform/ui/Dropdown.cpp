/*
 * Keeps a list of options and the index chosen among them, mirrors the choice into a caption, and
 * builds the pop-up list from scratch each time it opens. Show creates a blocker under the root
 * canvas and a list under the dropdown, and keeps handles to both; a live list handle is what
 * marks the dropdown as open. Clicking a row sets the value and hides the list, clicking the
 * blocker just hides it, and Hide destroys both objects.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sk {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    Set(value_, false);
    // Set returns early when the index stays the same, yet the option at that index may have a new
    // text or image, so the caption is refreshed regardless.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        options_.push_back({t, Sprite()});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(options_.size()) - 1;
    // With no options the value rests at 0; with three, 7 becomes 2 and -1 becomes 0.
    const int v = last < 0 ? 0 : std::clamp(value, 0, last);
    if (v == value_) {
        return;
    }
    // The value and the caption are updated before listeners run, so a handler reads the new
    // state.
    value_ = v;
    RefreshShownValue();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = Handle<Text>(text);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool has = value_ >= 0 && value_ < static_cast<int>(options_.size());
    if (Text* t = captionText_.Get()) {
        t->SetText(has ? options_[static_cast<std::size_t>(value_)].text : std::string());
    }
    if (Image* i = captionImage_.Get()) {
        i->SetSprite(has ? options_[static_cast<std::size_t>(value_)].image : Sprite());
        // An option without a sprite turns the caption image off.
        i->SetEnabled(has && static_cast<bool>(options_[static_cast<std::size_t>(value_)].image));
    }
}

void Dropdown::Show() {
    RectTransform* self = rectTransform();
    if (IsExpanded() || self == nullptr || !IsInteractable()) {
        return;
    }
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        return;
    }
    RectTransform* rootRect = canvas->rootCanvas().rectTransform();

    // The blocker covers the screen just under the list.
    RectTransform& blocker = RectTransform::Create("Blocker", rootRect);
    blocker.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    blocker.SetSizeDelta(Vector2(0, 0));
    blocker.SetAnchoredPosition(Vector2(0, 0));
    auto& blockerCanvas = blocker.gameObject().AddComponent<Canvas>();
    blockerCanvas.SetOverrideSorting(true);
    // One below the list, 29999 against 30000, so the rows win over the blocker where they
    // overlap.
    blockerCanvas.SetSortingOrder(kListSortingOrder - 1);
    // Invisible, but pointer routing finds objects through their graphics, so the blocker needs
    // one to be hit.
    blocker.gameObject().AddComponent<Image>().SetColor(Color::clear);
    Handle<Dropdown> me(this);
    blocker.gameObject().AddComponent<Button>().onClick.AddListener([me] {
        if (Dropdown* d = me.Get()) {
            d->Hide();
        }
    });
    blocker_ = Handle<GameObject>(&blocker.gameObject());

    const Rect own = self->rect();
    const float rowHeight = own.height > 0.0f ? own.height : 30.0f;
    RectTransform& list = RectTransform::Create("Dropdown List", self);
    // Anchored to the dropdown's bottom edge with the pivot at the list's own top, so the list
    // hangs below it. Three options at a row height of 30 make it 90 high.
    list.SetAnchors(Vector2(0, 0), Vector2(1, 0));
    list.SetPivot(Vector2(0.5f, 1));
    list.SetSizeDelta(Vector2(0, rowHeight * static_cast<float>(options_.size())));
    list.SetAnchoredPosition(Vector2(0, 0));
    auto& listCanvas = list.gameObject().AddComponent<Canvas>();
    listCanvas.SetOverrideSorting(true);
    listCanvas.SetSortingOrder(kListSortingOrder);
    list.gameObject().AddComponent<Image>();
    list_ = Handle<GameObject>(&list.gameObject());

    items_.clear();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        RectTransform& item =
            RectTransform::Create("Item " + std::to_string(i) + ": " + options_[i].text, &list);
        item.SetInsetAndSizeFromParentEdge(RectEdge::Top, rowHeight * static_cast<float>(i),
                                           rowHeight);
        item.SetInsetAndSizeFromParentEdge(RectEdge::Left, 0.0f, own.width);
        item.gameObject().AddComponent<Image>();
        const int index = static_cast<int>(i);
        item.gameObject().AddComponent<Button>().onClick.AddListener([me, index] {
            if (Dropdown* d = me.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        RectTransform& label = RectTransform::Create("Item Label", &item);
        label.SetAnchors(Vector2(0, 0), Vector2(1, 1));
        label.SetSizeDelta(Vector2(0, 0));
        label.SetAnchoredPosition(Vector2(0, 0));
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText(options_[i].text);
        text.SetRaycastTarget(false);
        items_.emplace_back(&item);
    }
}

void Dropdown::Hide() {
    // Either handle may already be empty, so Hide can be called when nothing is open, as OnDisable
    // does.
    if (GameObject* l = list_.Get()) {
        Object::DestroyImmediate(l);
    }
    if (GameObject* b = blocker_.Get()) {
        Object::DestroyImmediate(b);
    }
    list_.Reset();
    blocker_.Reset();
    items_.clear();
}

std::vector<RectTransform*> Dropdown::itemRects() const {
    std::vector<RectTransform*> out;
    for (const auto& h : items_) {
        if (RectTransform* r = h.Get()) {
            out.push_back(r);
        }
    }
    return out;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    // The list is a child and goes with the dropdown, but the blocker hangs under the root canvas
    // and would stay behind, covering the screen.
    if (GameObject* b = blocker_.Get()) {
        Object::Destroy(b);
    }
}

}  // namespace sk
