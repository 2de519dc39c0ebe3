/*
 * Swaps the texture on the wearer's hand renderers when a suit is shown or hidden. The first
 * SetShown gathers the hands by name and notes each one's starting texture; later calls reuse that
 * list. The noted texture must be read before the first repaint, since it is what hiding puts
 * back.
 */
#include "character/clothing/SuitHandTextureChanger.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool SuitHandTextureChanger::IsHand(const std::string& name) const {
    const std::string lower = Lower(name);
    return std::any_of(handMeshNames.begin(), handMeshNames.end(), [&](const std::string& part) {
        // An empty entry is skipped because find would match it in every name.
        return !part.empty() && lower.find(Lower(part)) != std::string::npos;
    });
}

std::shared_ptr<Material> SuitHandTextureChanger::TexturedMaterial(Renderer& renderer,
                                                                   bool own) const {
    const int count = renderer.materialCount();
    if (count == 0)
        return nullptr;
    // An index outside the list falls back to the first material: 1 with a single material gives
    // 0, and so does -1.
    const int index = materialIndex >= 0 && materialIndex < count ? materialIndex : 0;
    // Painting takes the renderer's own copy, so other wearers of the
    // material keep their hands.
    return own ? renderer.materials()[static_cast<std::size_t>(index)]
               : renderer.sharedMaterials()[static_cast<std::size_t>(index)];
}

void SuitHandTextureChanger::Collect() {
    if (collected_)
        return;
    // Set before the search, so a search that finds nothing is not repeated either.
    collected_ = true;
    // Passing true includes inactive objects, so hidden hands are found too.
    for (Renderer* renderer :
         transform().root().gameObject().GetComponentsInChildren<Renderer>(true)) {
        if (!IsHand(renderer->gameObject().name()))
            continue;
        const bool known =
            std::any_of(hands_.begin(), hands_.end(),
                        [&](const Handle<Renderer>& h) { return h.Get() == renderer; });
        if (known)
            continue;
        hands_.emplace_back(renderer);
        // Reads the shared material, so merely noting the texture makes no copy.
        if (std::shared_ptr<Material> material = TexturedMaterial(*renderer, false))
            startTextures_[renderer] = material->mainTexture();
    }
}

void SuitHandTextureChanger::SetShown(bool shown) {
    ShopItem::SetShown(shown);
    Collect();
    if (hands_.empty()) {
        Debug::LogWarning("[" + gameObject().name() + "] " + kNoHandsWarning);
        return;
    }
    for (const Handle<Renderer>& hand : hands_) {
        Renderer* renderer = hand.Get();
        // A renderer destroyed since the search leaves an empty handle and is passed over.
        if (renderer == nullptr)
            continue;
        std::shared_ptr<Material> material = TexturedMaterial(*renderer, true);
        if (!material)
            continue;
        const auto start = startTextures_.find(renderer);
        material->SetMainTexture(shown ? suitHandTexture
                                       : (start != startTextures_.end() ? start->second : nullptr));
    }
}

}  // namespace sk
