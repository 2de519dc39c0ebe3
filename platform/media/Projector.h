/*
 * Holds the settings of a projected material as plain values: setters store what they are given,
 * with no limits and no check of near against far, and getters hand it back. Nothing here computes
 * a projection or reacts to a change. The field of view and the orthographic size are both kept
 * whatever `orthographic` says, so switching modes loses neither.
 */
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/media/Material.h"

namespace sk {

// Casts a material onto the surfaces in front of it (blob shadows under
// vehicles); its settings are held for the window.
class Projector : public Behaviour {
public:
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    int ignoreLayers() const { return ignoreLayers_; }
    void SetIgnoreLayers(int mask) { ignoreLayers_ = mask; }

private:
    // Shared with whoever else holds it, so edits to that material show here too; null until set.
    std::shared_ptr<Material> material_;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.1f;
    float farClipPlane_ = 100.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 10.0f;
    int ignoreLayers_ = 0;
};

}  // namespace sk
