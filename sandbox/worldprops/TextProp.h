#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// A sign whose text, colour, font, size, style, alignment and scale any
// player next to it can edit through the match window's text-prop panel.
// Edits reach every client through the sign's controller: it applies each
// one and sends it on to all, buffered "latest only" per property. So every
// client applies the edits in the controller's order (two players editing at
// once end with the same sign), the room keeps one call of each kind however
// often the sign is edited, and a late joiner sees the sign as the others
// do. Players' text is shown as typed: markup in it is never read.
class TextProp : public Networked<TextProp> {
public:
    // Limits of our own on what peers may set.
    static constexpr std::size_t kMaxTextBytes = 512;
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 300;
    static constexpr float kMinScale = 0.05f;
    static constexpr float kMaxScale = 20.0f;
    static constexpr int kAlignmentCount = 9;

    static const RpcTable& Rpcs();

    Handle<Text> targetText;
    // The fonts a player can choose, by index.
    std::vector<std::string> fonts;
    Color currentColor{1, 1, 1, 1};
    int currentFont = 0;
    int fontSize = 40;

    // ---- senders (the text-prop panel of the match window) ----
    void SendText(const std::string& text);
    void SendColor(Color color);
    void SendFont(int index);
    void SendFontSize(float size);
    void SendBold(bool bold);
    void SendItalic(bool italic);
    void SendAlignment(int alignment);
    void SendScale(Vector3 scale);

    // ---- receivers (every client, in sending order) ----
    void RPC_SetText(std::string txt, const RpcInfo& info);
    void RPC_SetColor(float r, float g, float b, const RpcInfo& info);
    void RPC_SetFont(int id, const RpcInfo& info);
    void RPC_SetFontSize(int size, const RpcInfo& info);
    void RPC_SetBold(bool val, const RpcInfo& info);
    void RPC_SetItalic(bool val, const RpcInfo& info);
    void RPC_SetAlignment(int val, const RpcInfo& info);
    void RPC_SetScale(float x, float y, float z, const RpcInfo& info);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    // To everyone when this client controls the sign, else to its controller.
    template <class... A>
    void Send(const char* method, const A&... args);
    // Whether a delivered call is applied here: it comes from the sign's
    // controller (or is our own). The controller passes another player's
    // edit on to everyone instead; anyone else drops it.
    template <class... A>
    bool Accept(const char* method, const RpcInfo& info, const A&... args);
    void Drop(const char* call, const char* why) const;
};

}  // namespace sk
