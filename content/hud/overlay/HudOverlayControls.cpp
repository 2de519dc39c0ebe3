// HudOverlay: the small controls of the match screen and the respawn fade.
#include "content/hud/overlay/HudOverlay.h"
#include "content/hud/social/SocialStyle.h"
#include "hud/bodyguards/BodyguardsWidget.h"
#include "hud/smallcontrols/AutoHideAfter.h"
#include "hud/smallcontrols/DraggableButtonOnPanel.h"
#include "hud/smallcontrols/PlayerLevelWidget.h"
#include "hud/smallcontrols/UITransparencyToggle.h"
#include "hud/window/RespawnFadePanel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace sk {

using namespace social_style;

PlayerLevelWidget& HudOverlay::BuildLevelStrip(Transform& hud) {
    GameObject& root = Node(hud, "PlayerLevel", kLevelStripSize, kLevelStrip.x, kLevelStrip.y);
    // Centred at -220 / 2 - 24 = -134 and 40 wide, the number ends at -114, 4 pixels left of the
    // bar's edge at -110.
    Text& level =
        Label(root.transform(), "Level", "1", Vector2(40, 26), -kLevelStripSize.x / 2 - 24, 0, 20);
    level.SetAlignment(TextAnchor::MiddleCenter);
    level.SetFontStyle(FontStyle::Bold);
    Image& back = Panel(root.transform(), "Back", kLevelStripSize, 0, 0, kHealthBack);
    back.SetRaycastTarget(false);
    // The mask cuts children off at the bar's edges. The line is as wide as the bar, so whatever
    // part of it lies left of the edge is hidden.
    back.gameObject().AddComponent<RectMask2D>();
    // The line slides in from the left as the level fills.
    RectTransform& line = Place(back.transform(), "Progress", kLevelStripSize, 0, 0);
    Image& fill = line.gameObject().AddComponent<Image>();
    fill.SetColor(kLevelColor);
    fill.SetRaycastTarget(false);
    PlayerLevelWidget& widget = root.AddComponent<PlayerLevelWidget>();
    widget.progressLine = &line;
    widget.playerLevelLabel = &level;
    // Woken only now, so the widget starts with its line and label already set.
    root.SetActive(true);
    return widget;
}

UITransparencyToggle& HudOverlay::BuildTransparencyToggle(Transform& hud) {
    // Inactive until the link has pointed it at the window's HUD: it
    // gathers what it fades when it starts.
    GameObject& root =
        Node(hud, "HudTransparency", kToggleSize, kTransparencyToggle.x, kTransparencyToggle.y);
    UITransparencyToggle& toggle = root.AddComponent<UITransparencyToggle>();
    // The notice hangs on the HUD, not on the switch: its offset counts from the HUD's centre, and
    // hiding it leaves the switch alone.
    Text& notice =
        Label(hud, "HudTransparencyNotice", "", Vector2(360, 40), kNotice.x, kNotice.y, 24);
    notice.SetAlignment(TextAnchor::MiddleCenter);
    notice.SetRaycastTarget(false);
    notice.gameObject().AddComponent<AutoHideAfter>();
    notice.gameObject().SetActive(false);
    // The press handler keeps handles and looks both objects up at each press, so a press after
    // one is destroyed finds null, not a dangling pointer.
    const Handle<UITransparencyToggle> handle(&toggle);
    const Handle<Text> said(&notice);
    Button& button =
        MakeButton(root.transform(), "Button", "HUD", kToggleSize, 0, 0, [handle, said] {
            UITransparencyToggle* t = handle.Get();
            if (t == nullptr)
                return;
            t->ToggleTransparency();
            if (Text* text = said.Get()) {
                // Read after the toggle, so the text tells the state just entered.
                text->SetText(t->isTransparent ? "HUD transparent" : "HUD back");
                // Shown again: its half second starts over.
                text->gameObject().SetActive(false);
                text->gameObject().SetActive(true);
            }
        });
    // Both stay out of the fade: the button must remain visible to bring the HUD back, and the
    // notice must be readable while the rest is transparent.
    toggle.elementsToKeepVisible = {&button.gameObject(), &notice.gameObject()};
    return toggle;
}

DraggableButtonOnPanel& HudOverlay::BuildWeaponButtonGrip(Transform& hud, Button& weaponButton) {
    // x is -560 + 65 + 11 + 3 = -481: the weapon button ends at -495 and the grip begins at -492,
    // a gap of 3 pixels.
    GameObject& root =
        Node(hud, "WeaponButtonGrip", kGripSize,
             kWeaponButton.x + kWeaponButtonSize.x / 2 + kGripSize.x / 2 + 3, kWeaponButton.y);
    Image& face = root.AddComponent<Image>();
    face.SetColor(Color(0.06f, 0.08f, 0.12f, 0.55f));
    Button& grip = root.AddComponent<Button>();
    grip.SetTargetGraphic(&face);
    Text& dots = Label(root.transform(), "Dots", ":::", kGripSize, 0, 0, 18);
    dots.SetAlignment(TextAnchor::MiddleCenter);
    dots.SetRaycastTarget(false);
    // Dragging the grip moves the weapon button and the grip together.
    DraggableButtonOnPanel& drag = root.AddComponent<DraggableButtonOnPanel>();
    drag.draggableButtons = {&weaponButton, &grip};
    root.SetActive(true);
    return drag;
}

BodyguardsWidget& HudOverlay::BuildBodyguards(Transform& hud) {
    // A root without size at the HUD's centre, so its children's offsets read as HUD positions.
    GameObject& root = Node(hud, "Bodyguards", Vector2(0, 0), 0, 0);
    BodyguardsWidget& widget = root.AddComponent<BodyguardsWidget>();
    const Handle<BodyguardsWidget> handle(&widget);
    const Vector2 at = kBodyguardButton;
    Button& call = MakeButton(root.transform(), "CallBodyguard", "GUARD", kBodyguardButtonSize,
                              at.x, at.y, [handle] {
                                  if (BodyguardsWidget* w = handle.Get())
                                      w->OnClickMe();
                              });

    // The bodyguard called: its icon and the button that sends it away.
    Image& current = Panel(root.transform(), "CurrentBodyguard", kBodyguardButtonSize, at.x, at.y,
                           Color(0.06f, 0.08f, 0.12f, 0.72f));
    // Made before the dismiss button, so the icon is child 0 and the button child 1;
    // BodyguardPickerTest finds them by these indexes.
    Image& icon =
        Panel(current.transform(), "Icon", Vector2(36, 36), -38, 0, Color(1, 1, 1, 0.95f));
    icon.SetRaycastTarget(false);
    MakeButton(
        current.transform(), "Dismiss", "X", Vector2(44, 32), 36, 0,
        [handle] {
            if (BodyguardsWidget* w = handle.Get())
                w->DestroyCurrentBodyguard();
        },
        kDanger);
    current.gameObject().SetActive(false);

    // The picker: one button per owned bodyguard, made at start.
    ScrollRect& list = List(root.transform(), "BodyguardList", kBodyguardListSize, kBodyguardList.x,
                            kBodyguardList.y);
    // A child of the list, so it hides with it. It sits just outside: 48 + 18 = 66 less half its
    // width is 50, 2 pixels past the list's right edge, and at y 125 - 16 = 109 its top is level
    // with the list's.
    MakeButton(list.transform(), "CloseButton", "X", Vector2(32, 32), kBodyguardListSize.x / 2 + 18,
               kBodyguardListSize.y / 2 - 16, [handle] {
                   if (BodyguardsWidget* w = handle.Get())
                       w->CloseWidget();
               });
    list.gameObject().SetActive(false);
    // The template stays beside the list, not in its content, so the content of a player who owns
    // no bodyguard has no children.
    GameObject& entry = Node(root.transform(), "BodyguardButton", kBodyguardEntrySize, 0, 0);
    Image& entryFace = entry.AddComponent<Image>();
    entryFace.SetColor(Color(0.85f, 0.88f, 0.95f, 1.0f));
    // The face is on the same object as the Button; each picker entry shows its bodyguard's icon
    // on this Image.
    entry.AddComponent<Button>().SetTargetGraphic(&entryFace);

    widget.callButton = &call.gameObject();
    widget.scroll = &list.gameObject();
    widget.scrollContent = list.content();
    widget.bodyguardButtonTemplate = &entry;
    widget.currentBodyguardIcon = &current.gameObject();
    root.SetActive(true);
    return widget;
}

RespawnFadePanel& HudOverlay::BuildRespawnFade(Canvas& canvas) {
    GameObject& root = Node(canvas.transform(), "RespawnFade", Vector2(0, 0), 0, 0);
    Stretch(root);
    Image& image = root.AddComponent<Image>();
    // The image covers the whole canvas, so it starts with alpha 0 to leave the screen untinted,
    // and takes no raycasts so that presses reach the buttons beneath.
    image.SetColor(Color(0, 0, 0, 0));
    image.SetRaycastTarget(false);
    RespawnFadePanel& panel = root.AddComponent<RespawnFadePanel>();
    panel.fadeImg = &image;
    return panel;
}

}  // namespace sk
