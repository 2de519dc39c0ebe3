/*
 * Checks materials, the renderers that share or copy them, texture pixels, and per-world render
 * settings. MakeRenderer puts a renderer in world 0 with a given shared material; tests then edit
 * that material or ask the renderer for its own copy and compare who sees the change. Materials
 * and textures are held by shared pointer, so comparing pointers tells sharing from copying. The
 * second world serves to show that render settings do not leak across.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/DynamicGI.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Texture2D.h"

namespace sk {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    MeshRenderer& MakeRenderer(const char* name, std::shared_ptr<Material> material) {
        MeshRenderer* r = nullptr;
        harness_.Run(0, [&] {
            r = &GameObject::Create(name).AddComponent<MeshRenderer>();
            // Moves from the parameter, which the lambda holds by reference, so the lambda has to
            // run once and before this method returns.
            r->SetSharedMaterial(std::move(material));
        });
        return *r;
    }

    testing::WorldHarness harness_{2};
};

TEST_F(MaterialTest, ReadingTheMaterialGivesTheRendererItsOwnCopy) {
    auto wall = std::make_shared<Material>();
    wall->SetName("Wall");
    auto brick = std::make_shared<Texture2D>("brick", 64, 64);
    wall->SetMainTexture(brick);
    MeshRenderer& a = MakeRenderer("a", wall);
    MeshRenderer& b = MakeRenderer("b", wall);

    // This getter changes the renderer: the first call copies the shared material and puts the
    // copy in its place, so sharedMaterial() returns the copy too. Code that just wants to look
    // should use sharedMaterial().
    std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, wall);
    EXPECT_EQ(own->name(), "Wall (Instance)");
    // The copy is shallow for textures: both materials point to the same Texture2D.
    EXPECT_EQ(own->mainTexture(), brick) << "the copy starts with the shared values";
    EXPECT_EQ(a.material(), own) << "made once";
    EXPECT_EQ(a.sharedMaterial(), own);
    own->SetColor(Color::red);
    own->SetMainTextureOffset(Vector2(0.5f, 0.25f));
    EXPECT_EQ(wall->color(), Color::white);
    EXPECT_EQ(wall->mainTextureOffset(), Vector2::zero);
    EXPECT_EQ(b.sharedMaterial(), wall);

    // Editing the shared material shows on every renderer still sharing it.
    wall->SetMainTextureScale(Vector2(2, 2));
    EXPECT_EQ(b.sharedMaterial()->mainTextureScale(), Vector2(2, 2));
    // a took its copy before this edit, so it keeps the old scale.
    EXPECT_EQ(a.material()->mainTextureScale(), Vector2::one);

    // A copy of the object shares a's instance until it reads its own.
    MeshRenderer* clone = nullptr;
    harness_.Run(0, [&] { clone = &Object::Instantiate(a); });
    // Instantiating copies the pointer to a's material but not the mark that it is the renderer's
    // own. The clone therefore makes another copy on its first material() call, starting from a's
    // red.
    EXPECT_EQ(clone->sharedMaterial(), own);
    EXPECT_FALSE(clone->HasInstanceMaterial());
    EXPECT_NE(clone->material(), own);
    EXPECT_EQ(clone->material()->color(), Color::red);

    // Slots: every material gets its own copy; an empty renderer gets a default.
    MeshRenderer& multi = MakeRenderer("multi", nullptr);
    multi.SetSharedMaterials({wall, std::make_shared<Material>("Unlit")});
    const auto mats = multi.materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], wall);
    // The constructor's string is the shader, not the name.
    EXPECT_EQ(mats[1]->shader(), "Unlit");
    MeshRenderer& bare = MakeRenderer("bare", nullptr);
    // A renderer given a null material still returns a usable white one, not null.
    EXPECT_EQ(bare.material()->color(), Color::white);
}

TEST_F(MaterialTest, NamedPropertiesKeepTheirKindsAndDefaults) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    m.SetColor("_EmissionColor", Color(1, 0.5f, 0, 1));
    m.SetFloat("_Glossiness", 0.7f);
    m.SetInt("_Mode", 3);
    m.SetVector("_Wind", Vector4(1, 2, 3, 4));
    // Setting a scale creates the texture property without a texture, so GetTexture gives null
    // while the name is listed.
    m.SetTextureScale("_BumpMap", Vector2(4, 4));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetTextureScale("_BumpMap"), Vector2(4, 4));
    EXPECT_EQ(m.GetTexture("_BumpMap"), nullptr);
    // The order is not alphabetical: the built-in _MainTex comes ahead of _BumpMap.
    EXPECT_EQ(m.GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex", "_BumpMap"}));
    // Missing ones read as neutral values.
    EXPECT_EQ(m.GetColor("_Nope"), Color::clear);
    EXPECT_FLOAT_EQ(m.GetFloat("_Nope"), 0.0f);
    // A missing scale reads as one, not zero, because a zero scale would squash the whole texture
    // to a single point.
    EXPECT_EQ(m.GetTextureScale("_Nope"), Vector2::one);
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, LerpBlendsColoursAndFloatsButKeepsTextures) {
    Material night;
    night.SetColor("_Tint", Color(0, 0, 0.2f, 1));
    night.SetFloat("_Exposure", 0.2f);
    Material day;
    day.SetColor("_Tint", Color(1, 1, 1, 1));
    day.SetFloat("_Exposure", 1.2f);
    day.SetFloat("_SunSize", 0.04f);
    Material sky;
    auto stars = std::make_shared<Texture2D>("stars", 4, 4);
    sky.SetMainTexture(stars);
    // Overwrites sky's values with the blend of the other two: exposure 0.2 + (1.2 - 0.2) * 0.5 =
    // 0.7.
    sky.Lerp(night, day, 0.5f);
    EXPECT_EQ(sky.GetColor("_Tint"), Color(0.5f, 0.5f, 0.6f, 1));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 0.7f);
    // A value that one side lacks is taken as it is. Blending it with zero would give 0.02.
    EXPECT_FLOAT_EQ(sky.GetFloat("_SunSize"), 0.04f) << "only one side has it";
    EXPECT_EQ(sky.mainTexture(), stars);
    sky.Lerp(night, day, 3.0f);
    // Without the clamp, t = 3 would overshoot to 3.2; clamped to 1 it gives the day values.
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 1.2f) << "t is clamped";
}

TEST_F(MaterialTest, TexturePixelsRunBottomUpAndSurviveAPngRoundTrip) {
    Texture2D sheet(4, 2, TextureFormat::RGB24);
    EXPECT_EQ(sheet.GetPixel(1, 1), Color::clear) << "unwritten pixels read clear";
    // Red depends on the column and green on the row, so swapped columns or rows would show in the
    // checks below.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            sheet.SetPixel(x, y, Color(x / 4.0f, y, 0, 0.5f));
    }
    // The block comes row by row from the bottom: index 0 is pixel (2, 0) with red 0.5, index 3 is
    // pixel (3, 1) with red 0.75 and green 1.
    const std::vector<Color> block = sheet.GetPixels(2, 0, 2, 2);
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(Color32(block[0]), Color32(Color(0.5f, 0, 0, 1))) << "RGB24 keeps alpha opaque";
    EXPECT_EQ(Color32(block[3]), Color32(Color(0.75f, 1, 0, 1)));
    // Columns 3 and 4 are asked for but the last is 3. The request is refused as a whole, not
    // trimmed.
    EXPECT_TRUE(sheet.GetPixels(3, 0, 2, 2).empty()) << "block out of range";
    EXPECT_FALSE(sheet.SetPixels(0, 0, 2, 2, std::vector<Color>(3))) << "size mismatch";

    const auto png = sheet.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D loaded(2, 2);
    // Loading replaces the size as well, here from 2 by 2 to 4 by 2.
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 4);
    EXPECT_EQ(loaded.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(loaded.GetPixel32(x, y), sheet.GetPixel32(x, y)) << x << "," << y;
    }
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    std::string error;
    EXPECT_FALSE(loaded.LoadImage(junk, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(loaded.width(), 4) << "unchanged on bad input";

    // The constructor falls back to a 1 by 1 texture for a refused size, so callers that need to
    // know must check the width; Reinitialize reports it by returning false.
    Texture2D huge(100000, 100000);
    EXPECT_EQ(huge.width(), 1) << "refused size";
    EXPECT_FALSE(huge.Reinitialize(0, 5));
}

TEST_F(MaterialTest, RenderSettingsBelongToEachWorld) {
    auto daySky = std::make_shared<Material>("Skybox/Procedural");
    harness_.Run(0, [&] {
        RenderSettings::SetSkybox(daySky);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(Color::gray);
        // A negative density is stored as 0.
        RenderSettings::SetFogDensity(-1.0f);
        RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f, 1));
        RenderSettings::SetAmbientIntensity(1.5f);
        DynamicGI::UpdateEnvironment();
    });
    // A separate Run shows that the settings stay with the world once the first call has ended.
    harness_.Run(0, [&] {
        EXPECT_EQ(RenderSettings::skybox(), daySky);
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogColor(), Color::gray);
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.0f);
        EXPECT_EQ(RenderSettings::ambientLight(), Color(0.3f, 0.3f, 0.3f, 1));
        EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.5f);
        EXPECT_EQ(DynamicGI::environmentUpdateCount(), 1);
    });
    // The same static calls now answer for world 1, which still has its defaults.
    harness_.Run(1, [&] {
        EXPECT_EQ(RenderSettings::skybox(), nullptr);
        EXPECT_FALSE(RenderSettings::fog());
        EXPECT_EQ(DynamicGI::environmentUpdateCount(), 0);
    });
}

}  // namespace
}  // namespace sk
