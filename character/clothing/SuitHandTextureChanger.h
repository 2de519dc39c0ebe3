#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/ShopItem.h"
#include "platform/engine/Handle.h"
#include "platform/media/Renderer.h"
#include "platform/media/Texture2D.h"

namespace sk {

// A suit that also repaints the wearer's hands: while shown, the hand
// renderers of the character it hangs on wear `suitHandTexture`; hidden, they
// get their own texture back.
class SuitHandTextureChanger : public ShopItem {
public:
    static constexpr const char* kNoHandsWarning =
        "Рендереры рук не найдены. Проверьте массив 'handMeshNames'.";

    std::shared_ptr<Texture2D> suitHandTexture;
    // Renderers whose name holds one of these (any case) are the hands.
    std::vector<std::string> handMeshNames{"Mesh", "Hand_L", "Hand_R"};
    int materialIndex = 0;

    void SetShown(bool shown) override;

    const std::vector<Handle<Renderer>>& HandRenderers() const { return hands_; }

private:
    // Looks for the hands under the hierarchy's root once.
    void Collect();
    bool IsHand(const std::string& name) const;
    // The material of a hand renderer that carries the texture, or none.
    std::shared_ptr<Material> TexturedMaterial(Renderer& renderer, bool own) const;

    std::vector<Handle<Renderer>> hands_;
    std::map<const Renderer*, std::shared_ptr<Texture2D>> startTextures_;
    bool collected_ = false;
};

}  // namespace sk
