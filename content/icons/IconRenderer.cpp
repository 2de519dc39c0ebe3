/*
 * Turns one subject into a square RGBA picture. A fresh world is filled with the subject, light
 * and a fitted camera while it is the current one; then a window is opened on it, the world is
 * stepped once, and the same view is presented over black and over white. Opacity and colour are
 * worked out per pixel from that pair of frames. Nothing may move between the two frames, since
 * any difference between them is read as background showing through.
 */
#include "content/icons/IconRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/icons/IconFraming.h"
#include "content/icons/IconSubjects.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/models/SceneLook.h"
#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Texture2D.h"
#include "platform/window/DesktopWindow.h"

namespace sk {
namespace {

// Compares within a tolerance because the colours are floats, and leaves alpha out.
bool Near(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f &&
           std::fabs(a.b - b.b) < 0.01f;
}

constexpr float kHeldSlant = 30.0f;  // degrees

// Where the camera stands, seen from the subject of that size.
Vector3 ViewFrom(const IconSubject& subject, Vector3 size) {
    // A map is seen from high over its near side, so its square fills the icon.
    if (subject.kind == IconSubject::Kind::Map)
        return Vector3(0.25f, 1.4f, -1.0f);
    // Hand-held things point their barrel (+z) to the right.
    if (subject.sideView)
        return Vector3(1.0f, 0.3f, 0.22f);
    // The rest face the viewer three-quarters on; flat things (a board, a
    // ramp) from higher up, so their top shows.
    const bool flat = size.y < 0.45f * std::max(size.x, size.z);
    // A size of 2 x 0.2 x 1 counts as flat, 0.2 being under 0.45 * 2 = 0.9. Only the direction of
    // the result matters, as the framing normalizes it.
    return flat ? Vector3(1.0f, 0.8f, 0.45f) : Vector3(0.75f, 0.5f, 1.0f);
}

}  // namespace

IconRenderer::IconRenderer(std::filesystem::path contentFolder, int size)
    : contentFolder_(std::move(contentFolder)), size_(size) {}

// Returns the object to frame, or null with `why` set. Call it with `world` as the current one, as
// Render does, because GameObject::Create is not told which world to use.
GameObject* IconRenderer::Build(World& world, const IconSubject& subject, std::string& why) {
    if (subject.kind == IconSubject::Kind::Map) {
        // The world is new, so the map builders have to be added before a scene can be loaded by
        // name.
        MapSceneBuilder::AddTo(world.scenes());
        if (!world.scenes().LoadSceneNow(subject.id)) {
            why = "no scene " + subject.id;
            return nullptr;
        }
        GameObject* level = world.Find("Level");
        if (level == nullptr)
            why = "the map " + subject.id + " has no Level";
        return level;
    }
    GameObject& root = GameObject::Create("Subject");
    GameObject* model = subject.kind == IconSubject::Kind::Item
                            ? StandInModels::AttachForItem(root, subject.id)
                            : StandInModels::Attach(root, subject.id, subject.colourKey);
    if (model == nullptr) {
        why = "no stand-in model for " + subject.id;
        return nullptr;
    }
    // Held things are raised on the slant, which fits a long barrel to the
    // square's diagonal.
    if (subject.sideView)
        root.transform().SetEulerAngles(Vector3(-kHeldSlant, 0, 0));
    // Parts are picked by colour, not by name: those whose material is close to the primary colour
    // of the key take the tint, and the others, like a pole of another colour, keep theirs.
    if (subject.tint) {
        const Color primary = StandInModels::PrimaryColor(subject.colourKey);
        for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
            if (r->sharedMaterial() && Near(r->sharedMaterial()->color(), primary))
                r->SetSharedMaterial(StandInModels::ColorMaterial(*subject.tint));
        }
    }
    return &root;
}

std::optional<std::vector<std::uint8_t>> IconRenderer::Render(const IconSubject& subject,
                                                              std::string& why) const {
    // Declared before the window, so it is destroyed after it; the camera pointer stays usable
    // past the scope below for the same reason.
    World world;
    Camera* camera = nullptr;
    {
        World::Scope scope(world);
        GameObject* root = Build(world, subject, why);
        if (root == nullptr)
            return std::nullopt;
        SceneLook::AddOutdoorLight();
        // Fog would mix its own colour into the subject.
        RenderSettings::SetFog(false);
        // The pose given here is provisional: Frame replaces both position and direction.
        camera = &SceneLook::AddMainCamera(Vector3(0, 0, 5), Vector3(0, 0, 0));
        // A solid clear colour instead of the sky is what lets the black and white backgrounds
        // reach the empty pixels.
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        if (!IconFraming::Frame(*camera, *root, ViewFrom(subject, IconFraming::Size(*root)),
                                subject.cropBelow)) {
            why = subject.icon + " has no shape to frame";
            return std::nullopt;
        }
        // The light comes from above the viewer's left shoulder.
        const Transform& eye = camera->transform();
        // Points from the subject towards the light: back to the camera, up, and to the left. The
        // sun keeps its position and is only turned to look the opposite way. This has to follow
        // Frame, which settles the camera's axes.
        const Vector3 from = eye.forward() * -1.0f + eye.up() * 1.1f - eye.right() * 0.6f;
        if (GameObject* sun = world.Find(SceneLook::kSunObject))
            sun->transform().LookAt(sun->transform().position() - from);
    }
    WindowSettings settings;
    settings.width = size_;
    settings.height = size_;
    settings.title = "Icon " + subject.icon;
    settings.contentFolder = contentFolder_;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(world, settings, why);
    if (window == nullptr)
        return std::nullopt;
    // The desktop may grant another size than asked for, and the pixel loops below count on
    // exactly size_ in both directions.
    if (window->width() != size_ || window->height() != size_) {
        why = "the window is " + std::to_string(window->width()) + " x " +
              std::to_string(window->height());
        return std::nullopt;
    }
    window->PumpEvents();
    // The only step, taken before both shots, so that the scene is the same in each.
    world.Step(1.0f / 60.0f);
    window->SetKeepFrames(true);
    std::shared_ptr<Texture2D> shots[2];
    for (int i = 0; i < 2; ++i) {
        camera->SetBackgroundColor(i == 0 ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1));
        window->PumpEvents();
        window->Present();
        shots[i] = window->lastFrame();
        if (shots[i] == nullptr) {
            why = "no frame was kept";
            return std::nullopt;
        }
    }
    // Zeroed, so pixels skipped below stay fully transparent.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size_ * size_) * 4, 0);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Frames are bottom row first; the picture is top row first.
            const Color b = shots[0]->GetPixel(x, size_ - 1 - y);
            const Color w = shots[1]->GetPixel(x, size_ - 1 - y);
            // A pixel covered by a share alpha shows its own part plus (1 - alpha) of the
            // background, so white minus black is 1 - alpha. Grey of 0.25 on black and 0.75 on
            // white gives seen 0.5 and alpha 0.5. The three channels are averaged to even out
            // rounding.
            const float seen = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3.0f;
            const float alpha = std::clamp(1.0f - seen, 0.0f, 1.0f);
            if (alpha < 0.02f)
                continue;
            std::uint8_t* out = &rgba[static_cast<std::size_t>(y * size_ + x) * 4];
            // The black shot holds colour times alpha, so dividing restores the colour: 0.25 / 0.5
            // = 0.5, stored as 128. The skip above keeps near-zero alphas out of the division, and
            // the clamp catches results pushed past 1.
            const auto channel = [&](float v) {
                return static_cast<std::uint8_t>(
                    std::lround(std::clamp(v / alpha, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(b.r);
            out[1] = channel(b.g);
            out[2] = channel(b.b);
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return rgba;
}

}  // namespace sk
