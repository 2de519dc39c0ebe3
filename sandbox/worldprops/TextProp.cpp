/*
 * Carries edits to a sign between clients and applies them to its Text. Each sender passes its
 * values to Send, which picks the recipients; the RPC method of that name then checks the values,
 * asks Accept about the caller, and only after both changes the sign. The senders change nothing
 * themselves, so even the editing player sees an edit only when it arrives as a call. The trigger
 * methods tell the match window which sign the local player stands at.
 */
#include "sandbox/worldprops/TextProp.h"

#include <cmath>

#include "hud/window/GameWindow.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/worldprops/LocalPlayerZone.h"

namespace sk {

namespace {

// Both ends are allowed: 0 and 1 pass, while 1.01 and NaN do not.
bool UnitRange(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

// The lower limit is above zero, so a scale can neither flatten the sign nor mirror it.
bool ScaleRange(float v) {
    return std::isfinite(v) && v >= TextProp::kMinScale && v <= TextProp::kMaxScale;
}

}  // namespace

const RpcTable& TextProp::Rpcs() {
    // Anyone next to the sign may edit it, through its controller, whose
    // latest call of each property the room keeps.
    constexpr RpcSender anyone = RpcSender::Anyone;
    constexpr RpcBuffering latest = RpcBuffering::LatestOnly;
    // Built on the first call and shared by all signs. The names must match the strings that the
    // senders and receivers pass to Send and Accept.
    static const RpcTable table{{
        Rpc("RPC_SetText", &TextProp::RPC_SetText, anyone, latest),
        Rpc("RPC_SetColor", &TextProp::RPC_SetColor, anyone, latest),
        Rpc("RPC_SetFont", &TextProp::RPC_SetFont, anyone, latest),
        Rpc("RPC_SetFontSize", &TextProp::RPC_SetFontSize, anyone, latest),
        // Bold and italic set one style between them. The buffer keeps the
        // latest of each in the order they were last sent, so the last one
        // replayed is the last one sent and a late joiner ends on the same style.
        Rpc("RPC_SetBold", &TextProp::RPC_SetBold, anyone, latest),
        Rpc("RPC_SetItalic", &TextProp::RPC_SetItalic, anyone, latest),
        Rpc("RPC_SetAlignment", &TextProp::RPC_SetAlignment, anyone, latest),
        Rpc("RPC_SetScale", &TextProp::RPC_SetScale, anyone, latest),
    }};
    return table;
}

void TextProp::Awake() {
    // Players' text is shown as typed.
    if (Text* text = targetText.Get())
        text->SetSupportRichText(false);
}

// Without a network view, or with no controller to send to, the edit is dropped silently. The
// argument types must be those the receiver takes, which is why SendColor passes three floats
// rather than a Color.
template <class... A>
void TextProp::Send(const char* method, const A&... args) {
    NetworkView* view = networkView();
    if (view == nullptr)
        return;
    if (view->IsMine()) {
        view->RPC(method, RpcTarget::AllBuffered, args...);
    } else if (const std::optional<Player> controller = view->Controller()) {
        view->RPC(method, *controller, args...);
    }
}

template <class... A>
bool TextProp::Accept(const char* method, const RpcInfo& info, const A&... args) {
    NetworkView* view = networkView();
    const RoomClient* rooms = RoomClient::Current();
    // With no view or room there is no controller to compare with, so the call is applied
    // directly.
    if (view == nullptr || rooms == nullptr)
        return true;
    const std::int32_t sender = info.SenderActor();
    if (sender == view->controllerActor() || (view->IsMine() && sender == rooms->localActor()))
        return true;
    if (view->IsMine()) {
        // Example: actor 3 edits a sign that actor 1 controls. Actor 1 gets the call, sends it to
        // all and returns false; the relayed call then has sender 1, which passes the test above
        // on every client. Returning true here would apply the edit on the controller twice.
        view->RPC(method, RpcTarget::AllBuffered, args...);
        return false;
    }
    Drop(method, "not from the sign's controller");
    return false;
}

void TextProp::Drop(const char* call, const char* why) const {
    world().log().Warning(std::string(call) + " on sign " +
                          std::to_string(networkView() ? networkView()->viewId() : 0) +
                          " dropped: " + why);
}

void TextProp::SendText(const std::string& text) {
    Send("RPC_SetText", text);
}

// Alpha is not sent; the receiver sets it to 1, so signs stay opaque.
void TextProp::SendColor(Color color) {
    Send("RPC_SetColor", color.r, color.g, color.b);
}

void TextProp::SendFont(int index) {
    Send("RPC_SetFont", index);
}

void TextProp::SendFontSize(float size) {
    // NaN and infinity have no int value to round to.
    if (!std::isfinite(size))
        return;
    // Halves go to the even number in the default rounding mode: 40.5 is sent as 40 and 41.5 as
    // 42.
    Send("RPC_SetFontSize", static_cast<int>(std::nearbyint(size)));
}

void TextProp::SendBold(bool bold) {
    Send("RPC_SetBold", bold);
}

void TextProp::SendItalic(bool italic) {
    Send("RPC_SetItalic", italic);
}

void TextProp::SendAlignment(int alignment) {
    Send("RPC_SetAlignment", alignment);
}

void TextProp::SendScale(Vector3 scale) {
    Send("RPC_SetScale", scale.x, scale.y, scale.z);
}

void TextProp::RPC_SetText(std::string txt, const RpcInfo& info) {
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner. As in the
    // other receivers, the value is checked before Accept, so that a controller never relays a bad
    // one into the room's buffer.
    if (txt.size() > kMaxTextBytes)
        return Drop("RPC_SetText", "text too long");
    if (!Accept("RPC_SetText", info, txt))
        return;
    if (Text* text = targetText.Get())
        text->SetText(std::move(txt));
}

void TextProp::RPC_SetColor(float r, float g, float b, const RpcInfo& info) {
    if (!UnitRange(r) || !UnitRange(g) || !UnitRange(b))
        return Drop("RPC_SetColor", "colour out of range");
    if (!Accept("RPC_SetColor", info, r, g, b))
        return;
    // Stored even when the Text is gone, as are the font and size below.
    currentColor = Color(r, g, b, 1.0f);
    if (Text* text = targetText.Get())
        text->SetColor(currentColor);
}

void TextProp::RPC_SetFont(int id, const RpcInfo& info) {
    // The index is checked against this client's own list, and one outside it is ignored without a
    // log line.
    if (id < 0 || id >= static_cast<int>(fonts.size()) || !Accept("RPC_SetFont", info, id))
        return;
    currentFont = id;
    if (Text* text = targetText.Get())
        text->SetFont(fonts[static_cast<std::size_t>(id)]);
}

void TextProp::RPC_SetFontSize(int size, const RpcInfo& info) {
    if (size < kMinFontSize || size > kMaxFontSize)
        return Drop("RPC_SetFontSize", "size out of range");
    if (!Accept("RPC_SetFontSize", info, size))
        return;
    fontSize = size;
    if (Text* text = targetText.Get())
        text->SetFontSize(size);
}

void TextProp::RPC_SetBold(bool val, const RpcInfo& info) {
    if (!Accept("RPC_SetBold", info, val))
        return;
    // The style is a single value: bold replaces italic instead of adding to it, and false gives
    // Normal whichever was set.
    if (Text* text = targetText.Get())
        text->SetFontStyle(val ? FontStyle::Bold : FontStyle::Normal);
}

void TextProp::RPC_SetItalic(bool val, const RpcInfo& info) {
    if (!Accept("RPC_SetItalic", info, val))
        return;
    if (Text* text = targetText.Get())
        text->SetFontStyle(val ? FontStyle::Italic : FontStyle::Normal);
}

void TextProp::RPC_SetAlignment(int val, const RpcInfo& info) {
    // The cast below does not check its value, so only 0 to 8 may reach it.
    if (val < 0 || val >= kAlignmentCount)
        return Drop("RPC_SetAlignment", "no such alignment");
    if (!Accept("RPC_SetAlignment", info, val))
        return;
    if (Text* text = targetText.Get())
        text->SetAlignment(static_cast<TextAnchor>(val));
}

void TextProp::RPC_SetScale(float x, float y, float z, const RpcInfo& info) {
    if (!ScaleRange(x) || !ScaleRange(y) || !ScaleRange(z))
        return Drop("RPC_SetScale", "scale out of range");
    if (!Accept("RPC_SetScale", info, x, y, z))
        return;
    if (Text* text = targetText.Get())
        text->transform().SetLocalScale(Vector3(x, y, z));
}

void TextProp::OnTriggerEnter(Collider& other) {
    if (!IsLocalPlayerCollider(other))
        return;
    if (GameWindow* window = GameWindow::Get())
        window->SetTextPropTarget(*this);
}

void TextProp::OnTriggerExit(Collider& other) {
    if (!IsLocalPlayerCollider(other))
        return;
    if (GameWindow* window = GameWindow::Get())
        window->ClearTextPropTarget(*this);
}

// Clears the target without waiting for the player to walk out. It runs for any sign that is
// disabled, including one the window is not showing.
void TextProp::OnDisable() {
    if (GameWindow* window = GameWindow::Get())
        window->ClearTextPropTarget(*this);
}

}  // namespace sk
