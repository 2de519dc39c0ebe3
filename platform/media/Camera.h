#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Matrix4x4.h"
#include "platform/base/Ray.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/media/Texture2D.h"

namespace sk {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene from its transform (looking along forward, up is up).
// Viewport points run from (0, 0) at the bottom left of the camera's rect to
// (1, 1) at the top right; screen points are pixels of the world's screen (or
// of the target texture), bottom left origin; z is the distance in front of
// the camera (negative behind it, where x and y come out mirrored).
class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" of the current world (by
    // creation), or nullptr.
    static Camera* main();
    // Enabled cameras of the current world on active objects, by creation.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);  // vertical, clamped to [0.01, 179]
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Width over height: the pixel rect's unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspect_.reset(); }
    // Normalised rect on the screen, (0, 0, 1, 1) by default.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect);
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    const std::shared_ptr<Texture2D>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<Texture2D> texture) {
        targetTexture_ = std::move(texture);
    }

    // OpenGL conventions: camera space looks down -z; clip z in [-1, 1].
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the point (z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // A fresh RGB picture of the view, `width` x `height`: the background
    // colour unless the world's render hook (a window) draws it. nullptr and an
    // error line for a size the texture refuses.
    std::shared_ptr<Texture2D> RenderToTexture(int width, int height) const;
    // Draws into targetTexture (when set); false otherwise.
    bool Render() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The point in the camera's own left-handed frame (x right, y up, z forward).
    Vector3 ToLocal(const Vector3& world) const;
    Vector3 FromLocal(const Vector3& local) const;
    // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    Vector2 HalfExtents() const;
    void Draw(Texture2D& target) const;
    void Register(bool on);

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    std::optional<float> aspect_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.0f};
    std::shared_ptr<Texture2D> targetTexture_;
    bool registered_ = false;
};

}  // namespace sk
