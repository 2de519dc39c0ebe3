#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace sk {

// One map of the create-room screen: icon, name, a selection mark and a
// favourite star.
class MapItemButton : public MonoBehaviour {
public:
    static constexpr Color kFavoriteColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Color kNotFavoriteColor{0.5f, 0.5f, 0.5f, 1.0f};

    Handle<Image> icon;
    Handle<Text> nameLabel;
    Handle<Image> selectionImg;
    Handle<Button> favoriteButton;
    Handle<Image> favoriteIcon;
    bool isFavorite = false;
    Event<MapItemButton&> OnFavoriteChanged;

    MapItemButton() = default;
    // Copies the scene references only; listeners stay with the original.
    MapItemButton(const MapItemButton& other);

    void SetIcon(const Sprite& sprite);
    void SetMapName(std::string_view name);
    void SetFavorite(bool on);
    void SetSelected(bool on);
    void RefreshFavoriteIcon();
    void OnFavoriteClick();
    const std::string& GetMapName() const { return MapName_; }
    bool IsFavorite() const { return isFavorite; }
    const std::string& MapName() const { return MapName_; }

private:
    std::string MapName_;
};

// A map row with an icon and a name; nothing in the game fills one yet.
class MapRowItem : public MonoBehaviour {
public:
    Handle<Image> icon;
    Handle<Text> nameText;

    void SetName(std::string_view name);
    void SetIcon(const Sprite& sprite);
};

}  // namespace sk
