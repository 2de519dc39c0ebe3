#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/media/Material.h"

namespace sk {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of everything drawn with materials. `sharedMaterial` is the material
// as given (shared with other renderers); reading `material()` gives this
// renderer its own copy the first time, so changes to it stay local. A copy
// made by Instantiate shares the original's materials until it reads its own.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own first material (made from the shared one, or a
    // default material when there is none).
    std::shared_ptr<Material> material();
    // Takes `material` as this renderer's own first material.
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();
    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Whether slot `index` holds this renderer's own copy.
    bool HasInstanceMaterial(int index = 0) const;

    // Enabled on an active object (there is no culling headless).
    bool isVisible() const { return isActiveAndEnabled(); }
    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: our own copy
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    int sortingOrder_ = 0;
};

}  // namespace sk
