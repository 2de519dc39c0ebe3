/*
 * Keeps a renderer's material slots and decides when a shared material must be copied. materials_
 * and owned_ run in parallel, so code that adds or replaces a slot updates both. A slot filled by
 * the shared setters is unowned; material() or materials() swaps in a private copy and sets its
 * flag, and later reads return that same copy. A set flag implies a non-null slot.
 */
#include "platform/media/Renderer.h"

namespace sk {

// No slot of the copy is owned: the pointers are now held by both renderers, so its first
// material() call must copy again.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      shadowCastingMode_(other.shadowCastingMode_),
      receiveShadows_(other.receiveShadows_),
      sortingOrder_(other.sortingOrder_) {}

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    if (!owned_.front() || !materials_.front()) {
        auto copy = materials_.front() ? std::make_shared<Material>(*materials_.front())
                                       : std::make_shared<Material>();
        // The name is read from the source before the slot is overwritten: "Rock" gives "Rock
        // (Instance)".
        copy->SetName((materials_.front() ? materials_.front()->name() : std::string("Default")) +
                      " (Instance)");
        materials_.front() = std::move(copy);
        owned_.front() = true;
    }
    return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has made sure that a first slot exists, so front() is valid here. A null
    // stays unowned, and material() will build a default for it.
    owned_.front() = materials_.front() != nullptr;
}

// Unlike material(), this adds no slot when there are none; the result is then empty.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] && materials_[i])
            continue;
        auto copy = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                  : std::make_shared<Material>();
        copy->SetName((materials_[i] ? materials_[i]->name() : std::string("Default")) +
                      " (Instance)");
        materials_[i] = std::move(copy);
        owned_[i] = true;
    }
    return materials_;
}

bool Renderer::HasInstanceMaterial(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < owned_.size() &&
           owned_[static_cast<std::size_t>(index)];
}

}  // namespace sk
