/*
 * Turns damage to our character into screen effects. Start finds the character or waits for its
 * announcement, and SubscribeToDamage keeps the widget on one character's event at a time. Each
 * hit then goes to OnDamaged, which places a fading direction marker for an attacker it can find
 * and otherwise calls Flash.
 */
#include "hud/damagefx/DamageFXWidget.h"

#include <algorithm>

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tweens.h"

namespace sk {

void DamageFXWidget::Start() {
    if (const GameController* controller = GameController::Get())
        trackedPlayer = controller->OurPlayer;
    GameController::OurPlayerCreated.Subscribe(*this,
                                               [this](CharacterMotor* c) { SubscribeToDamage(c); });
    // Our character may have been announced before this widget started.
    if (trackedPlayer)
        SubscribeToDamage(trackedPlayer.Get());
}

void DamageFXWidget::OnDestroy() {
    GameController::OurPlayerCreated.UnsubscribeAll(*this);
    if (CharacterMotor* ours = subscribed_.Get())
        ours->DamagedBySomeone.UnsubscribeAll(*this);
}

void DamageFXWidget::SubscribeToDamage(CharacterMotor* character) {
    // Start can deliver the same character by two routes. Without this check one hit would be
    // handled twice.
    if (character == nullptr || subscribed_.Get() == character)
        return;
    // The old subscription goes first, so damage to a replaced character no longer draws here.
    if (CharacterMotor* previous = subscribed_.Get())
        previous->DamagedBySomeone.UnsubscribeAll(*this);
    subscribed_ = character;
    character->DamagedBySomeone.Subscribe(
        *this, [this](CharacterMotor* sender, int attacker) { OnDamaged(sender, attacker); });
}

void DamageFXWidget::LateUpdate() {
    const CharacterMotor* ours = trackedPlayer.Get();
    if (ours == nullptr)
        return;
    const Vector3 forward = ours->transform().forward();
    upVector = Vector3(forward.x, -forward.z, 0.0f);
    if (upVector.sqrMagnitude() > 0.0f)
        transform().SetRotation(Quaternion::LookRotation(Vector3::forward, upVector));
}

void DamageFXWidget::Flash() {
    Image* flash = rangeDmgFXImg.Get();
    if (flash == nullptr)
        return;
    // Ends a flash still running; its fade-out would otherwise hide the image in the middle of the
    // new one.
    Tweens::Kill(*flash);
    flash->gameObject().SetActive(true);
    flash->SetColor(Color(1, 1, 1, 0));
    // The callbacks hold a handle, not a pointer, because the image may be destroyed before a
    // tween completes.
    const Handle<Image> handle(flash);
    Tweens::ColorTo(*flash, Color(1, 1, 1, 1), kFlashIn).OnComplete([handle] {
        if (Image* image = handle.Get()) {
            Tweens::Fade(*image, 0.0f, kFlashOut).OnComplete([handle] {
                if (Image* done = handle.Get())
                    done->gameObject().SetActive(false);
            });
        }
    });
}

void DamageFXWidget::OnDamaged(CharacterMotor* sender, int attackerViewId) {
    // Ids of 0 or below are never looked up and count as an unknown attacker.
    NetworkView* attacker = attackerViewId > 0 ? NetworkView::Find(attackerViewId) : nullptr;
    GameObject* shape = fxTemplate.Get();
    if (attacker == nullptr || sender == nullptr) {
        Flash();
        return;
    }
    if (shape == nullptr)
        return;
    // In our character's own axes x is right and z is ahead. An attacker 3 to the right and 4
    // ahead gives up (3, 4, 0); the height difference is dropped.
    const Vector3 local =
        sender->transform().InverseTransformPoint(attacker->transform().position());
    GameObject& marker = Object::Instantiate(*shape, &transform(), false);
    marker.transform().SetLocalScale(Vector3::one);
    marker.SetActive(true);
    if (auto* rect = dynamic_cast<RectTransform*>(&marker.transform()))
        rect->SetAnchoredPosition(Vector2(0, 0));
    // Set in world terms, so the ring's own turn does not move it.
    const Vector3 up(local.x, local.z, 0.0f);
    // An attacker straight above or below leaves no direction, so the marker keeps the rotation it
    // was created with.
    if (up.sqrMagnitude() > 0.0f)
        marker.transform().SetRotation(Quaternion::LookRotation(Vector3::forward, up));
    markers.emplace_back(&marker);
    // Dead handles are dropped before counting, so they cannot push out a live marker. One removal
    // is then enough, as each hit adds one: the sixth marker removes the oldest.
    std::erase_if(markers, [](const Handle<GameObject>& m) { return !m; });
    if (markers.size() > static_cast<std::size_t>(kMaxMarkers)) {
        Object::Destroy(markers.front().Get());
        markers.erase(markers.begin());
    }
    Image* image = marker.GetComponent<Image>();
    if (image == nullptr)
        image = marker.GetComponentInChildren<Image>();
    const Handle<GameObject> handle(&marker);
    auto done = [this, handle] {
        std::erase_if(markers, [&](const Handle<GameObject>& m) { return m == handle || !m; });
        Object::Destroy(handle.Get());
    };
    // A marker without an image has nothing to fade, but a timer of equal length still removes it.
    if (image != nullptr)
        Tweens::Fade(*image, 0.0f, kMarkerFade).OnComplete(done);
    else
        Tweens::DelayedCall(marker, kMarkerFade, done);
}

}  // namespace sk
