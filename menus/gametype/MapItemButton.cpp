/*
 * Keeps a map button's widgets in step with its own state. The favourite flag decides the star's
 * colour, and a press on the star flips the flag, recolours it and only then raises
 * OnFavoriteChanged, so listeners read the new value. Image and button handles that resolve to
 * nothing are skipped, while the flag and the name are still stored.
 */
#include "menus/gametype/MapItemButton.h"

#include "menus/common/MenuUi.h"

namespace sk {

MapItemButton::MapItemButton(const MapItemButton& other)
    : MonoBehaviour(other),
      icon(other.icon),
      nameLabel(other.nameLabel),
      selectionImg(other.selectionImg),
      favoriteButton(other.favoriteButton),
      favoriteIcon(other.favoriteIcon),
      isFavorite(other.isFavorite),
      MapName_(other.MapName_) {}

void MapItemButton::SetIcon(const Sprite& sprite) {
    if (Image* image = icon.Get())
        image->SetSprite(sprite);
}

void MapItemButton::SetMapName(std::string_view name) {
    MapName_ = std::string(name);
    menu_ui::SetText(nameLabel, MapName_);
}

void MapItemButton::SetFavorite(bool on) {
    isFavorite = on;
    RefreshFavoriteIcon();
    if (Button* button = favoriteButton.Get()) {
        // Clearing first keeps repeated calls from stacking handlers: with two, one press would
        // flip the flag twice and change nothing.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { OnFavoriteClick(); });
    }
}

void MapItemButton::SetSelected(bool on) {
    menu_ui::SetActive(selectionImg, on);
}

void MapItemButton::RefreshFavoriteIcon() {
    if (Image* image = favoriteIcon.Get())
        image->SetColor(isFavorite ? kFavoriteColor : kNotFavoriteColor);
}

void MapItemButton::OnFavoriteClick() {
    isFavorite = !isFavorite;
    RefreshFavoriteIcon();
    OnFavoriteChanged.Invoke(*this);
}

void MapRowItem::SetName(std::string_view name) {
    menu_ui::SetText(nameText, name);
}

void MapRowItem::SetIcon(const Sprite& sprite) {
    if (Image* image = icon.Get())
        image->SetSprite(sprite);
}

}  // namespace sk
