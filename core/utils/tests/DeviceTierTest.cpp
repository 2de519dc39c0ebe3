/*
 * Runs both tier checks, and the components that depend on them, against a table of made-up
 * devices. Each row gets a fresh harness whose platform and memory are set before its world
 * becomes current and any component starts. The expected result comes from the row's weak flag, so
 * a new device needs only a new row.
 */
#include "core/utils/DeviceTier.h"

#include <gtest/gtest.h>

#include "core/utils/ContentOptimizer.h"
#include "core/utils/DisableOnWeak.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Renderer.h"

namespace sk {
namespace {

struct Device {
    const char* name;
    PlatformKind platform;
    int memoryMb;
    bool weak;
};

// 1799 and 1800 MB sit on either side of the limit; the 1024 MB rows are below it but not Android,
// so they show that memory alone does not make a device weak.
const Device kDevices[] = {
    {"Android 1799 MB", PlatformKind::Android, 1799, true},
    {"Android 1800 MB", PlatformKind::Android, 1800, false},
    {"Android 512 MB", PlatformKind::Android, 512, true},
    {"desktop 1 GB", PlatformKind::Desktop, 1024, false},
    {"iPhone 1 GB", PlatformKind::IPhone, 1024, false},
};

TEST(DeviceTierTest, OnlyAndroidBelow1800MbIsWeak) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        testing::WorldHarness h;
        h.world().device().SetPlatform(d.platform);
        h.world().device().SetSystemMemorySize(d.memoryMb);
        // The check without an argument reads the current world's device, so the scope must be
        // open before it is called.
        World::Scope scope(h.world());
        EXPECT_EQ(DeviceTier::IsWeakDevice(), d.weak);
        EXPECT_EQ(DeviceTier::IsWeakDevice(h.world().device()), d.weak);
    }
}

TEST(DeviceTierTest, ComponentsActOnTheTierWhenTheyStart) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        testing::WorldHarness h;
        h.world().device().SetPlatform(d.platform);
        h.world().device().SetSystemMemorySize(d.memoryMb);
        World::Scope scope(h.world());

        GameObject& banner = h.world().CreateGameObject("Banner");
        banner.AddComponent<DisableOnWeak>();

        GameObject& props = h.world().CreateGameObject("Props");
        props.AddComponent<ContentOptimizer>();
        GameObject& lamp = h.world().CreateGameObject("Lamp");
        lamp.transform().SetParent(&props.transform());
        // An inactive child proves that the renderer search does not stop at active objects.
        lamp.SetActive(false);
        Renderer& lampRenderer = lamp.AddComponent<Renderer>();

        GameObject& heavy = h.world().CreateGameObject("Heavy");
        heavy.AddComponent<ContentOptimizer>().DestroyIfWeakDevice = true;
        GameObject& light = h.world().CreateGameObject("Light");
        light.AddComponent<ContentOptimizer>().DestroyIfStrongDevice = true;
        // Handles, because the objects may be destroyed during the step and a plain reference
        // could not be asked about that.
        Handle<GameObject> heavyH(&heavy), lightH(&light);

        // One frame lets Start run and carries out the destruction it asks for.
        h.StepFrames(1);
        EXPECT_EQ(banner.activeSelf(), !d.weak);
        EXPECT_EQ(lampRenderer.receiveShadows(), !d.weak);
        EXPECT_EQ(lampRenderer.shadowCastingMode(),
                  d.weak ? ShadowCastingMode::Off : ShadowCastingMode::On);
        // Each object survives only on the tier its flag does not name: heavy on strong devices,
        // light on weak ones.
        EXPECT_EQ(static_cast<bool>(heavyH), !d.weak);
        EXPECT_EQ(static_cast<bool>(lightH), d.weak);
    }
}

}  // namespace
}  // namespace sk
