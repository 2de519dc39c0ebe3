/*
 * Drives the decor components in small WorldHarness worlds, stepping frames of a chosen length and
 * reading back what the components leave on transforms, materials and audio sources. Objects are
 * built inside h.Run callbacks, and pointers taken there are read after the steps. Where a
 * component needs its settings at activation, the object is made inactive first, configured, and
 * then activated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "sandbox/decor/AudioDistanceFade.h"
#include "sandbox/decor/CubeToggler.h"
#include "sandbox/decor/HTLiquidSpriteSheet.h"
#include "sandbox/decor/PingPongMovement.h"
#include "sandbox/decor/RotateObjectSync.h"
#include "sandbox/decor/SaveFixedRotation.h"
#include "sandbox/decor/ShadowPlane.h"
#include "sandbox/decor/TextureTilingAnimator.h"
#include "sandbox/decor/VertHandler.h"
#include "sandbox/decor/rotate.h"

namespace sk {
namespace {

// A 4 x 4 sheet of 8 x 8 cells; cell (column, row from the bottom) has red
// column / 4 and green row / 4.
std::shared_ptr<Texture2D> Sheet() {
    // Integer division gives the cell of a pixel: (17, 9) lies in column 2, row 1, and gets red
    // 0.5 and green 0.25.
    auto sheet = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            sheet->SetPixel(x, y, Color((x / 8) / 4.0f, (y / 8) / 4.0f, 0, 1));
    }
    return sheet;
}

// Which cell the material shows now, numbered top row first, left to right.
int ShownCell(MeshRenderer& renderer) {
    std::shared_ptr<Texture2D> shown = renderer.material()->mainTexture();
    // One pixel is enough, because a cell has a single flat colour.
    const Color c = shown->GetPixel(0, 0);
    // Rounding absorbs a small loss in the stored colour: 0.749 x 4 = 2.996 still gives column 3.
    const int column = static_cast<int>(std::lround(c.r * 4));
    const int row = static_cast<int>(std::lround(c.g * 4));
    // Rows were coloured from the bottom but cells count from the top, so the row is flipped:
    // column 1 in row 3 is cell 1, column 3 in row 0 is cell 15.
    return (3 - row) * 4 + column;
}

// A world with one object that plays the 4 x 4 sheet at eight cells a second. The constructor body
// fills the two pointers after their null initialisers have run, and they are usable as long as h
// keeps the object alive.
struct SheetBed {
    explicit SheetBed(int sprites, float frameTime = 1.0f / 16.0f) : h(1, frameTime) {
        h.Run(0, [&] {
            GameObject& object = GameObject::Create("Liquid");
            // Kept inactive during set-up, so that the component starts with the material and tile
            // counts given below and not with its defaults.
            object.SetActive(false);
            renderer = &object.AddComponent<MeshRenderer>();
            auto material = std::make_shared<Material>();
            material->SetMainTexture(Sheet());
            renderer->SetSharedMaterial(material);
            sheet = &object.AddComponent<HTLiquidSpriteSheet>();
            sheet->uvAnimationTileX = 4;
            sheet->uvAnimationTileY = 4;
            sheet->spriteCount = sprites;
            sheet->framesPerSecond = 8;
            object.SetActive(true);
        });
    }
    testing::WorldHarness h;
    MeshRenderer* renderer = nullptr;
    HTLiquidSpriteSheet* sheet = nullptr;
};

TEST(HTLiquidSpriteSheetTest, SixteenCellsAtEightASecondLastAnEighthEachAndStartOverIn2s) {
    SheetBed bed(16);
    std::vector<int> shown;
    // Forty steps go past the 32 of one full cycle, so the wrap is covered too: step 31 expects
    // cell 15 and step 32 expects 16 % 16 = 0.
    for (int frame = 0; frame < 40; ++frame) {  // 2.5 s
        bed.h.StepFrames(1);
        shown.push_back(ShownCell(*bed.renderer));
    }
    ASSERT_EQ(bed.sheet->frames().size(), 16u);
    // Two steps of 1/16 s per cell, top row first, the first cell again at 2 s.
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], static_cast<int>(i / 2) % 16) << "step " << i;
}

TEST(HTLiquidSpriteSheetTest, TenSpritesOfSixteenCellsShowTheFirstTenThenStartOver) {
    // A frame of 0.125 s is exactly one cell at eight a second, so every step moves the index by
    // one and the eleventh step is back at 0.
    SheetBed bed(10, 0.125f);
    std::vector<int> shown;
    for (int frame = 0; frame < 12; ++frame) {
        bed.h.StepFrames(1);
        shown.push_back(bed.sheet->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

TEST(HTLiquidSpriteSheetTest, CountsFromTheSceneAreClampedToTheSheet) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& object = GameObject::Create("Liquid");
        object.SetActive(false);
        auto material = std::make_shared<Material>();
        material->SetMainTexture(Sheet());
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        auto& sheet = object.AddComponent<HTLiquidSpriteSheet>();
        // Zero columns must be raised to 1 and the count of 100 cut to the 1 x 2 = 2 cells there
        // are. Each frame is then the full 32 pixels wide and 32 / 2 = 16 high.
        sheet.uvAnimationTileX = 0;
        sheet.uvAnimationTileY = 2;
        sheet.spriteCount = 100;
        object.SetActive(true);
    });
    h.StepFrames(3);
    h.Run(0, [&] {
        auto* sheet = GameObject::Find("Liquid")->GetComponent<HTLiquidSpriteSheet>();
        EXPECT_EQ(sheet->uvAnimationTileX, 1);
        EXPECT_EQ(sheet->frames().size(), 2u);
        EXPECT_EQ(sheet->frames()[0]->width(), 32);
        EXPECT_EQ(sheet->frames()[0]->height(), 16);
    });
}

TEST(AudioDistanceFadeTest, FullNearSilentFarHalfWayBetween) {
    testing::WorldHarness h;
    AudioSource* source = nullptr;
    Transform* ear = nullptr;
    h.Run(0, [&] {
        ear = &GameObject::Create("Ear").AddComponent<AudioListener>().transform();
        GameObject& speaker = GameObject::Create("Speaker");
        source = &speaker.AddComponent<AudioSource>();
        speaker.AddComponent<AudioDistanceFade>();
    });
    // Pairs of distance and expected volume. 13.5 is midway between 2 and 25: (25 - 13.5) / 23 =
    // 0.5. 1 and 40 lie outside that range and expect the end values. The last pair comes back
    // from silence, so a volume that could only fall would fail.
    const std::pair<float, float> cases[] = {{1, 1}, {13.5f, 0.5f}, {25, 0}, {40, 0}, {2, 1}};
    for (const auto& [distance, volume] : cases) {
        // The speaker is never moved, so the listener's z alone sets the distance.
        h.Run(0, [&] { ear->SetPosition(Vector3(0, 0, distance)); });
        h.StepFrames(1);
        EXPECT_NEAR(source->volume(), volume, 1e-5f) << distance;
    }
}

TEST(TextureTilingAnimatorTest, TheOffsetMovesPerFrameSoTwiceTheRateMovesTwiceAsFar) {
    auto run = [](float frameTime) {
        testing::WorldHarness h(1, frameTime);
        // Shared with the component, so the offset can be read from here after the steps.
        auto material = std::make_shared<Material>();
        h.Run(0, [&] {
            auto& animator = GameObject::Create("Water").AddComponent<TextureTilingAnimator>();
            animator.material = material;
            animator.texOffsetSpeed = Vector2(0.01f, 0.0f);
        });
        h.StepSeconds(1.0f);
        return material->mainTextureOffset().x;
    };
    // The step is per frame and not per second: one second at 60 frames gives about 60 x 0.01 =
    // 0.6, at 30 frames about 0.3.
    EXPECT_NEAR(run(1.0f / 60.0f), 2.0f * run(1.0f / 30.0f), 1e-4f);
}

TEST(PingPongMovementTest, HorizontalMovesAlongWorldXOnlyWithinTheDistance) {
    testing::WorldHarness h(1, 0.05f);
    Transform* moved = nullptr;
    h.Run(0, [&] {
        GameObject& object = GameObject::Create("Bob");
        object.transform().SetPosition(Vector3(5, 1, -2));
        auto& bob = object.AddComponent<PingPongMovement>();
        bob.direction = MoveDirection::Horizontal;
        moved = &object.transform();
    });
    // Both start outside the expected range on the wrong side, so the first sample replaces them.
    float lowest = 100, highest = -100;
    // 200 steps of 0.05 s are ten seconds, long enough for the object to reach both ends of its
    // path. From x = 5 the expected ends, 2 and 8, are 3 units to either side.
    for (int frame = 0; frame < 200; ++frame) {
        h.StepFrames(1);
        const Vector3 at = moved->position();
        EXPECT_FLOAT_EQ(at.y, 1.0f);
        EXPECT_FLOAT_EQ(at.z, -2.0f);
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
    }
    // The tolerance is needed because a step rarely lands exactly on a turning point.
    EXPECT_NEAR(lowest, 2.0f, 0.05f);
    EXPECT_NEAR(highest, 8.0f, 0.05f);
}

TEST(TurningTest, DragSpinAndFixedRoll) {
    testing::WorldHarness h(1, 0.25f);
    rotate* drag = nullptr;
    Transform* spun = nullptr;
    Transform* rolled = nullptr;
    h.Run(0, [&] {
        drag = &GameObject::Create("Drag").AddComponent<rotate>();
        drag->speed = 2;
        drag->friction = 0.5f;
        drag->lerpSpeed = 4.0f;  // a factor of 1 per quarter second: there at once
        spun = &GameObject::Create("Spin").AddComponent<RotateObjectSync>().transform();
        GameObject& roll = GameObject::Create("Roll");
        roll.transform().SetLocalEulerAngles(Vector3(10, 20, 30));
        roll.AddComponent<SaveFixedRotation>().fixedRotationZ = 5;
        rolled = &roll.transform();
        // Called directly, so no pointer input is needed: xDeg becomes 0 - (-30 x 2 x 0.5) = 30
        // and yDeg becomes 0 - (10 x 2 x 0.5) = -10.
        drag->RotateBy(-30, 10);
    });
    EXPECT_FLOAT_EQ(drag->xDeg, 30.0f);
    EXPECT_FLOAT_EQ(drag->yDeg, -10.0f);
    // Four steps make one second, in which the default 30 degrees per second turn the spinning
    // object by 30.
    h.StepFrames(4);
    EXPECT_LT(Quaternion::Angle(drag->transform().rotation(), Quaternion::Euler(-10, 30, 0)), 0.1f);
    EXPECT_NEAR(spun->eulerAngles().y, 30.0f, 0.01f);
    EXPECT_NEAR(rolled->localEulerAngles().z, 5.0f, 0.01f);
    // The untouched y angle shows that fixing the roll leaves the heading alone.
    EXPECT_NEAR(rolled->localEulerAngles().y, 20.0f, 0.01f);
}

TEST(ShadowPlaneTest, TheShadowLiesOnTheGroundBelowOrHides) {
    testing::WorldHarness h;
    MeshRenderer* renderer = nullptr;
    Transform* shadow = nullptr;
    h.Run(0, [&] {
        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<BoxCollider>().SetSize(Vector3(10, 1, 10));
        GameObject& object = GameObject::Create("Shadow");
        object.transform().SetPosition(Vector3(0, 3, 0));
        renderer = &object.AddComponent<MeshRenderer>();
        object.AddComponent<ShadowPlane>();
        shadow = &object.transform();
    });
    h.StepFrames(2);
    EXPECT_TRUE(renderer->enabled());
    // The box is one unit high and centred on the origin, so its top is at 0.5; the lift of 0.02
    // along the normal gives 0.52.
    EXPECT_NEAR(shadow->position().y, 0.52f, 1e-3f);
    // From y = 30 the ray ends at y = 20, far above the floor, so the shadow must hide and stay
    // where it was put.
    h.Run(0, [&] { shadow->SetPosition(Vector3(0, 30, 0)); });
    h.StepFrames(1);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FLOAT_EQ(shadow->position().y, 30.0f);
}

TEST(CubeTogglerTest, HidesThenShowsAndSkipsEmptyEntries) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& a = GameObject::Create("A");
        GameObject& b = GameObject::Create("B");
        b.SetActive(false);
        auto& toggler = GameObject::Create("Toggler").AddComponent<CubeToggler>();
        // The empty handle comes first here and last in the other list, so a loop that stopped at
        // an empty entry would leave A visible.
        toggler.cubesToHide = {Handle<GameObject>(), &a};
        toggler.cubesToShow = {&b, Handle<GameObject>()};
        toggler.ToggleCubes();
        EXPECT_FALSE(a.activeSelf());
        EXPECT_TRUE(b.activeSelf());
    });
}

// The moved copy never reaches the mesh: a scene carrying the component
// keeps its shape, and an object without a mesh is left alone.
TEST(VertHandlerTest, MovesACopyOfTheVerticesAndLeavesTheMesh) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& object = GameObject::Create("Wall");
        // OnEnable copies the vertices at activation, so the mesh has to be set before that.
        object.SetActive(false);
        auto& mesh = object.AddComponent<MeshFilter>();
        const std::vector<Vector3> shape{{0, 0, 0}, {1, 2, 3}, {-4, 5, -6}};
        ASSERT_TRUE(mesh.SetMesh(shape, {0, 1, 2}));
        auto& handler = object.AddComponent<VertHandler>();
        object.SetActive(true);
        ASSERT_EQ(handler.changedVertices().size(), shape.size());
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Vector3 moved = handler.changedVertices()[i];
            EXPECT_GE(moved.x, 10.0f);
            EXPECT_LE(moved.x, 15.0f);
            EXPECT_EQ(moved.y, shape[i].y);
            EXPECT_EQ(moved.z, shape[i].z);
            EXPECT_EQ(mesh.vertices()[i].x, shape[i].x) << "the mesh keeps its shape";
        }
        // This object is already active, so OnEnable runs as the component is added, finds no
        // MeshFilter and leaves the list empty.
        auto& bare = GameObject::Create("Bare").AddComponent<VertHandler>();
        EXPECT_TRUE(bare.changedVertices().empty());
    });
}

}  // namespace
}  // namespace sk
