// Every helicopter, plane and horse of the catalogue has a template with the
// parts its controller and the seat switcher need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/CatalogueContent.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/HorseTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/horse/HorseController.h"
#include "vehicles/plane/PlaneController.h"

namespace sk {
namespace {

// SetUp fills the harness world's own template library before the test body runs, and Template
// reads from that same library. The framework builds a fresh fixture for each test, so nothing
// added here carries over to another one.
class AircraftAndHorseTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AircraftTemplates::AddTo(h_.world().templates());
        HorseTemplates::AddTo(h_.world().templates());
    }
    GameObject* Template(const std::string& name) { return h_.world().templates().Find(name); }
    testing::WorldHarness h_{1, 1.0f / 50.0f};
};

TEST_F(AircraftAndHorseTemplatesTest, EveryCatalogueAircraftAndHorseHasItsTemplate) {
    const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
    ASSERT_TRUE(catalogue.ok());
    std::vector<std::string> expected;
    for (const CatalogueContent::Item& item : catalogue.data->vehicles) {
        if (item.id == "helicopter" || item.id == "plane")
            expected.push_back(item.id);
    }
    // Vector equality compares length and order as well as content, so Ids() must name the same
    // aircraft in the order the catalogue lists them, with no extras.
    EXPECT_EQ(expected, AircraftTemplates::Ids());
    std::vector<std::string> horses;
    for (const CatalogueContent::Category& category : catalogue.data->inventory) {
        for (const CatalogueContent::Item& item : category.items) {
            // A search allowed to match only at index 0 is a starts-with test: an id like
            // "horse_a" would pass, while "seahorse" would not.
            if (item.id.rfind("horse", 0) == 0)
                horses.push_back(item.id);
        }
    }
    EXPECT_EQ(horses, HorseTemplates::Ids());

    // One row of expectations per template: the vehicle type its component must report and the tag
    // its entry zone must carry.
    struct Kind {
        std::string name;
        VehicleType type;
        const char* zoneTag;
    };
    std::vector<Kind> kinds{
        {AircraftTemplates::TemplateName("helicopter"), VehicleType::Heli, "HeliSensTrigger"},
        {AircraftTemplates::TemplateName("plane"), VehicleType::Plane, "PlaneSensTrigger"}};
    // Horses go in after the two aircraft, so index 0 is the helicopter, 1 the plane and 2 the
    // first horse. The controller checks at the end rely on that order.
    for (const std::string& id : horses)
        kinds.push_back({HorseTemplates::TemplateName(id), VehicleType::Horse, "HorseSensTrigger"});
    // An ASSERT inside this lambda leaves only the lambda, so the first template found missing
    // also ends the checks for the kinds after it.
    h_.Run(0, [&] {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.name);
            GameObject* root = Template(kind.name);
            ASSERT_NE(root, nullptr);
            EXPECT_NE(root->GetComponent<NetworkView>(), nullptr);
            EXPECT_NE(root->GetComponent<NetworkTransformSync>(), nullptr)
                << "other copies follow the owner's pose";
            const Vehicle* vehicle = root->GetComponent<Vehicle>();
            ASSERT_NE(vehicle, nullptr);
            EXPECT_EQ(vehicle->vehicleType, kind.type);
            EXPECT_TRUE(vehicle->PlayerPlacePivot);
            const Transform* zone = root->transform().Find("EntryZone");
            ASSERT_NE(zone, nullptr);
            EXPECT_TRUE(zone->gameObject().CompareTag(kind.zoneTag));
        }
        const auto* heli = Template(kinds[0].name)->GetComponent<HelicopterController>();
        ASSERT_NE(heli, nullptr);
        EXPECT_TRUE(heli->heliBody && heli->camPivot && heli->HelicopterSound && heli->FumePivot);
        const auto* plane = Template(kinds[1].name)->GetComponent<PlaneController>();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->maxSpeed, 45.0f);
        // Only the first horse has its controller examined; the loop above covers the parts that
        // all kinds share.
        const auto* horse = Template(kinds[2].name)->GetComponent<HorseController>();
        ASSERT_NE(horse, nullptr);
        EXPECT_TRUE(horse->animator && horse->charController);
        // The parameter name comes from the controller itself, so renaming it there without
        // changing the template's animator makes this fail.
        EXPECT_TRUE(horse->animator->HasParameter(HorseController::kMoveK));
    });
}

}  // namespace
}  // namespace sk
