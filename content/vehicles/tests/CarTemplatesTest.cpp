/*
 * Checks the car templates at three stages: as stored in the library, just after a copy is made,
 * and while the copy drives under simulated physics. The fixture registers a builder for each
 * record, lays the ground and creates the catalogue's data model; Make then spawns a car by id for
 * the tests to step and inspect. Templates must be registered before Make is called, and a copy
 * needs at least a step before its wheels are examined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/catalogue/CatalogueContent.h"
#include "content/vehicles/CarTemplates.h"
#include "core/catalogue/DataModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/base/VehicleType.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/cars/CarController.h"
#include "vehicles/cars/CarWheel.h"

namespace sk {
namespace {

// One world with flat ground, the car templates and the catalogue; no room,
// so every car is this world's own.
class CarTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CarTemplates::AddTo(h_.world().templates());
        // The sandbox's vehicles too, under the same kind of name.
        for (const CarTemplates::Record& record : CarTemplates::Records()) {
            const std::string name = CarTemplates::TemplateName(record.id);
            // AddTo has already supplied some of these names; only the records it left out get a
            // builder here.
            if (!h_.world().templates().Has(name)) {
                // The builder owns its own copy of the id, so it does not depend on the record or
                // on this loop's variables when it runs.
                const std::string id = record.id;
                h_.world().templates().AddBuilder(
                    name, [id](GameObject& root) { CarTemplates::Build(root, id); });
            }
        }
        h_.Run(0, [] {
            GameObject& ground = GameObject::Create("Ground");
            // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height the
            // driving test expects cars to rest at. It reaches 200 units each way from the origin,
            // enough for the whole row of cars.
            ground.transform().SetPosition(Vector3(0, -0.5f, 0));
            ground.AddComponent<BoxCollider>().SetSize(Vector3(400, 1, 400));
            World::BuildScope build(*World::Current());
            CatalogueContent::CreateDataModel();
        });
        h_.StepFrames(2);
    }
    // Spawns a copy slightly above the ground by default, so it drops onto its wheels. The lambda
    // returns nothing, which ASSERT requires, and hands the controller out through the captured
    // pointer. The id must have a registered template.
    CarController& Make(const std::string& id, Vector3 at = Vector3(0, 0.1f, 0)) {
        CarController* car = nullptr;
        h_.Run(0, [&] {
            GameObject* object = Object::InstantiateTemplate(CarTemplates::TemplateName(id), at,
                                                             Quaternion::identity);
            ASSERT_NE(object, nullptr);
            car = object->GetComponent<CarController>();
        });
        return *car;
    }

    testing::WorldHarness h_{1, 1.0f / 50.0f};
};

TEST_F(CarTemplatesTest, EveryCatalogueCarHasATemplateWithItsParts) {
    const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
    ASSERT_TRUE(catalogue.ok());
    const std::vector<std::string> ids = CarTemplates::CatalogueCarIds();
    // Every catalogue vehicle that rolls on wheels; the aircraft have their own.
    for (const CatalogueContent::Item& item : catalogue.data->vehicles) {
        const bool aircraft = item.id == "helicopter" || item.id == "plane";
        // Compares two truth values, so it fails both ways: for a wheeled vehicle missing from the
        // ids and for an aircraft that slipped in. For "helicopter" both sides are false, which
        // passes.
        EXPECT_EQ(std::find(ids.begin(), ids.end(), item.id) != ids.end(), !aircraft) << item.id;
    }
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const GameObject* t = h_.world().templates().Find(CarTemplates::TemplateName(id));
        ASSERT_NE(t, nullptr);
        const CarController* car = t->GetComponent<CarController>();
        ASSERT_NE(car, nullptr);
        EXPECT_NE(t->GetComponent<NetworkView>(), nullptr);
        EXPECT_TRUE(car->PlayerPlacePivot);
        EXPECT_EQ(car->PlayerPlacePivot->childCount(), 0);
        EXPECT_GT(car->maxHP, 0.0f);
        EXPECT_GT(car->carInfo.maxSpeed, 0.0f);
        const bool moto = car->vehicleType == VehicleType::Moto;
        // Front and back are added together, so this fixes the total and leaves the split between
        // the axles open.
        EXPECT_EQ(car->FrontWheelPivots.size() + car->BackWheelPivots.size(), moto ? 2u : 4u);
        const Transform* zone = t->transform().Find(CarTemplates::kEntryZone);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->gameObject().tag(), moto ? "MotoSensTrigger" : "CarSensTrigger");
        EXPECT_TRUE(zone->gameObject().GetComponent<BoxCollider>()->isTrigger());
        // Layer 2 is the engine's "Ignore Raycast" layer, so ray tests with the default mask skip
        // the zone while it still works as a trigger.
        EXPECT_EQ(zone->gameObject().layer(), 2) << "bullets pass the entry zone";
    }
    for (const CatalogueContent::Wheel& wheel : catalogue.data->wheels)
        EXPECT_NE(h_.world().templates().Find(wheel.templateName), nullptr) << wheel.templateName;
}

TEST_F(CarTemplatesTest, ACopyGetsWheelModelsOfItsTypeInPlaceOfTheRims) {
    CarController& car = Make("pickup");
    h_.StepFrames(1);
    const CarCloneAssist& assist = *car.cloneAssist;
    ASSERT_EQ(assist.FrontWheelBodyes.size(), 2u);
    ASSERT_EQ(assist.BackWheelBodies.size(), 2u);
    for (const auto& pivot : car.FrontWheelPivots) {
        // The path runs from the pivot to its first child, which carries the CarWheel, and on to
        // that child's "rim", under which the wheel model hangs.
        const Transform& rim = *pivot->GetChild(0)->Find("rim");
        ASSERT_EQ(rim.childCount(), 1) << "the stand-in's shape is gone";
        const Transform& tire = *rim.GetChild(0);
        EXPECT_EQ(tire.gameObject().name(), "newTire");
        EXPECT_EQ(tire.gameObject().layer(), VehicleLayers::kVehicles);
        // Scale is a diameter in x and y and a width in z: a radius of 0.4 gives 0.8 by 0.8. The
        // same wheel model can therefore serve cars of different sizes.
        const float r = pivot->GetChild(0)->gameObject().GetComponent<CarWheel>()->radius();
        EXPECT_EQ(tire.localScale(), Vector3(2 * r, 2 * r, car.carInfo.wheelWidth));
        EXPECT_NE(tire.gameObject().GetComponentInChildren<MeshRenderer>(), nullptr);
    }
}

TEST_F(CarTemplatesTest, EveryCarSettlesOnItsWheelsAndDrivesStraight) {
    // Each car gets its own lane, 12 units along x from the last, and drives along z. Earlier cars
    // stay in the world, so the gap keeps them out of the next one's way.
    float x = -40;
    for (const CarTemplates::Record& record : CarTemplates::Records()) {
        SCOPED_TRACE(record.id);
        CarController& car = Make(record.id, Vector3(x, 0.1f, 0));
        // x already points at the next lane from here on, which is why the drift check below
        // subtracts 12 again.
        x += 12;
        // Time for the suspension to come to rest before the pose is judged.
        h_.StepSeconds(1.0f);
        const VehiclePhysics& physics = *car.vp;
        for (int i = 0;
             i < static_cast<int>(car.FrontWheelPivots.size() + car.BackWheelPivots.size()); ++i)
            EXPECT_TRUE(physics.IsWheelGrounded(i)) << "wheel " << i;
        EXPECT_NEAR(car.transform().position().y, 0.0f, 0.2f);
        // The y part of a unit up vector is the cosine of the tilt: 0.98 allows about 11 degrees
        // at rest, and the 0.95 used after the drive about 18.
        EXPECT_GT(car.transform().up().y, 0.98f);
        // Someone drives it flat out for two seconds.
        car.isBusyByPlayer = true;
        car.accel = 1;
        car.ebrake = 0;
        h_.StepSeconds(2.0f);
        EXPECT_GT(car.transform().position().z, 4.0f);
        EXPECT_NEAR(car.transform().position().x, x - 12, 0.5f);
        EXPECT_GT(car.transform().up().y, 0.95f) << "still upright";
        // Three percent of overshoot is tolerated: a car with a top speed of 40 may reach 41.2.
        EXPECT_LE(physics.speed(), car.carInfo.maxSpeed * 1.03f) << "held at its top speed";
        // The throttle is released and the car marked as free again, since it shares the world
        // with the cars tested after it.
        car.accel = 0;
        car.isBusyByPlayer = false;
    }
}

}  // namespace
}  // namespace sk
