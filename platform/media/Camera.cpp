/*
 * Lists cameras with their world's MediaSystem, converts points between world, viewport and
 * screen, and draws the view into textures. The conversions meet in viewport space: ToLocal and
 * FromLocal handle the transform, HalfExtents the lens, and pixelRect the pixels. Screen calls are
 * therefore compositions of a viewport call and a rect mapping. Enabling and disabling change the
 * listing that main and allCameras read. Both render paths end in Draw.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/media/MediaSystem.h"

namespace sk {

namespace {
// Keeps the projection finite for points on the camera plane.
float SafeDepth(float z) {
    // The sign is kept so a point just behind the plane still comes out mirrored: -1e-9 becomes
    // -1e-7, while exactly 0 becomes +1e-7.
    constexpr float kMin = 1e-7f;
    if (std::fabs(z) >= kMin)
        return z;
    return z < 0.0f ? -kMin : kMin;
}
}  // namespace

// registered_ is deliberately absent and starts false, since it tracks the listing of one
// particular object. The target texture is shared with the source, not duplicated. A new setting
// must be added to this list or copies will fall back to its default.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView_(other.fieldOfView_),
      nearClipPlane_(other.nearClipPlane_),
      farClipPlane_(other.farClipPlane_),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      aspect_(other.aspect_),
      rect_(other.rect_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      clearFlags_(other.clearFlags_),
      backgroundColor_(other.backgroundColor_),
      targetTexture_(other.targetTexture_) {}

Camera::~Camera() = default;

Camera* Camera::main() {
    // cameras() is sorted by instance ID, so with several tagged cameras the lowest ID wins.
    for (Camera* c : MediaSystem::Current().cameras()) {
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    return MediaSystem::Current().cameras();
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

// Uses the component's own world, whereas the static lookups use the current one. registered_ goes
// along with the wanted state, and both OnDisable and OnDestroy ask for removal.
void Camera::Register(bool on) {
    MediaSystem::Of(world()).SetListed(*this, registered_, on);
}

void Camera::OnEnable() {
    Register(true);
}
void Camera::OnDisable() {
    Register(false);
}
void Camera::OnDestroy() {
    Register(false);
}

void Camera::SetFieldOfView(float degrees) {
    // Keeps the half angle between 0.005 and 89.5 degrees, where the tangent in HalfExtents is
    // positive and finite.
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    nearClipPlane_ = std::max(0.0001f, distance);
}

void Camera::SetFarClipPlane(float distance) {
    // The floor is taken from the near plane at the time of the call: with near at 0.3, asking for
    // 0.1 stores 0.3001.
    farClipPlane_ = std::max(nearClipPlane_ + 0.0001f, distance);
}

void Camera::SetAspect(float aspect) {
    // A zero, negative, infinite or NaN ratio is ignored and the previous state stays, because
    // HalfExtents multiplies by this value and WorldToViewportPoint divides by the result.
    if (aspect > 0.0f && std::isfinite(aspect))
        aspect_ = aspect;
}

void Camera::SetRect(const Rect& rect) {
    const float x = Mathf::Clamp01(rect.x);
    const float y = Mathf::Clamp01(rect.y);
    // The size is limited to what remains beyond the corner, so the rect can't leave the unit
    // square: x 0.75 with width 0.5 is stored as width 0.25.
    rect_ =
        Rect(x, y, std::clamp(rect.width, 0.0f, 1.0f - x), std::clamp(rect.height, 0.0f, 1.0f - y));
}

Rect Camera::pixelRect() const {
    float w = 0.0f;
    float h = 0.0f;
    // A target texture replaces the screen as the pixel space. On a 1920 x 1080 surface, the rect
    // (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080).
    if (targetTexture_) {
        w = static_cast<float>(targetTexture_->width());
        h = static_cast<float>(targetTexture_->height());
    } else {
        w = static_cast<float>(world().input().screenWidth());
        h = static_cast<float>(world().input().screenHeight());
    }
    return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (aspect_)
        return *aspect_;
    const Rect r = pixelRect();
    // An empty pixel rect yields 1 rather than a division by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    const float a = aspect();
    if (orthographic_)
        return {orthographicSize_ * a, orthographicSize_};
    // At 60 degrees and aspect 2 this gives about (1.155, 0.577); callers multiply by depth to get
    // the extents there.
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    return {t * a, t};
}

Vector3 Camera::ToLocal(const Vector3& world) const {
    const Transform& t = transform();
    // Translation is undone before rotation, the reverse of FromLocal. Scale is left out of both,
    // so they stay inverses of each other on a scaled object.
    return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::FromLocal(const Vector3& local) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Matrix4x4 flip = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
    // The flip is applied last, after the move into camera space, turning a point 5 units ahead
    // into z = -5. Unit scale keeps the object's own scale out of the view.
    return flip * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return worldToCameraMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const Vector2 half = HalfExtents();
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = ToLocal(world);
    const Vector2 half = HalfExtents();
    float nx = 0.0f;
    float ny = 0.0f;
    if (orthographic_) {
        nx = local.x / half.x;
        ny = local.y / half.y;
    } else {
        // Only the divisor is adjusted; the returned z is the true local depth.
        const float z = SafeDepth(local.z);
        nx = local.x / (z * half.x);
        ny = local.y / (z * half.y);
    }
    // Maps [-1, 1] to [0, 1]. Orthographic with size 5 and aspect 2, local (5, 0, 3) gives nx 0.5
    // and the result (0.75, 0.5, 3).
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // A size of 1 stands in for an empty rect so the division stays finite.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtents();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float z = viewport.z;
    if (orthographic_)
        return FromLocal({nx * half.x, ny * half.y, z});
    // The extents grow with depth, so at z = 0 every viewport point lands on the camera's
    // position.
    return FromLocal({nx * half.x * z, ny * half.y * z, z});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector2 half = HalfExtents();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float n = nearClipPlane_;
    // Orthographic rays are parallel: the viewport point moves the origin, not the direction.
    if (orthographic_) {
        const Vector3 origin = FromLocal({nx * half.x, ny * half.y, n});
        return Ray(origin, transform().rotation() * Vector3::forward);
    }
    // The camera sits at the local origin, so the offset to the near plane point is also the ray's
    // direction and only needs rotating.
    const Vector3 local{nx * half.x * n, ny * half.y * n, n};
    return Ray(FromLocal(local), transform().rotation() * local);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Draw(Texture2D& target) const {
    Color32 clear(backgroundColor_);
    // Forces an opaque fill, as the default background colour has alpha 0.
    clear.a = 255;
    target.Fill(clear);
    // The hook runs after the fill, so it draws over the background, and before Apply, so its
    // pixels are included.
    if (const CameraRenderHook& hook = MediaSystem::Of(world()).cameraRenderHook())
        hook(*this, target);
    target.Apply();
}

std::shared_ptr<Texture2D> Camera::RenderToTexture(int width, int height) const {
    // The sides are checked before the area, so no negative value reaches the casts. Multiplying
    // as size_t avoids int overflow.
    if (width < 1 || height < 1 || width > Texture2D::kMaxDimension ||
        height > Texture2D::kMaxDimension ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) >
            Texture2D::kMaxPixels) {
        world().log().Error("Camera.Render: refused a picture of " + std::to_string(width) + " x " +
                            std::to_string(height));
        return nullptr;
    }
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24);
    Draw(*picture);
    return picture;
}

bool Camera::Render() const {
    if (!targetTexture_)
        return false;
    Draw(*targetTexture_);
    return true;
}

}  // namespace sk
