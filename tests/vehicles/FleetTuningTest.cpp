// What the coins buy: in the showroom's order, each dearer vehicle is faster than the one before,
// and every one of them steers round a junction of two-lane streets at 60 km/h and stops short
// of it. The figures are measured on a plain, as the handling bench measures them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FrontendWorld.h"
#include "frontend/InAppPurchase.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleFigures.h"

using namespace gh;
using namespace gh::test;

namespace {

struct Offer {
  std::string vehicle;  // the prefab the showroom displays
  int price;
};

std::vector<Offer> showroomOffers() {
  FrontendWorld showroom;
  EXPECT_TRUE(showroom.load("Inapp"));
  const auto* shop = showroom.find("ShopCanvas") ? showroom.find("ShopCanvas")->getComponent<InAppPurchase>() : nullptr;
  std::vector<Offer> out;
  if (!shop) {
    ADD_FAILURE() << "no showroom";
    return out;
  }
  for (size_t i = 0; i < shop->Player.size() && i < shop->PlayerPrice.size(); ++i)
    if (const GameObject* model = shop->Player[i].get()) out.push_back({model->name(), shop->PlayerPrice[i]});
  return out;
}

}  // namespace

TEST(FleetTuning, EachDearerVehicleIsFasterAndEveryOneTakesAJunctionAt60) {
  const std::vector<Offer> offers = showroomOffers();
  ASSERT_EQ(offers.size(), 5u);
  float lastTop = 0;
  int lastPrice = -1;
  for (const Offer& offer : offers) {
    SCOPED_TRACE(offer.vehicle);
    namespace f = vehicle_figures;
    PhysicsWorld plain(&gameContent());
    plain.ground(1500);
    auto& v = *plain.spawn(offer.vehicle, {0, 0.3f, -1200}).getComponent<VehicleController>();
    plain.run(1);
    const float top = f::topSpeed(plain.world, plain.pad, v);
    EXPECT_GT(offer.price, lastPrice) << "the showroom lists its vehicles by price";
    EXPECT_GT(top, lastTop + 3) << "faster than the cheaper one before it";
    EXPECT_NEAR(top, v.topSpeed, 2) << "the top speed the showroom states";
    lastTop = top, lastPrice = offer.price;

    PhysicsWorld turn(&gameContent());
    turn.ground(400);
    auto& t = *turn.spawn(offer.vehicle, {0, 0.3f, -300}).getComponent<VehicleController>();
    turn.run(1);
    // Two lanes each way are 16 m across: a turn from the middle of one street into the middle
    // of the other sweeps a circle of up to some 30 m.
    EXPECT_LT(f::turningCircle(turn.world, turn.pad, t, 60).diameter, 30);

    // A player who comes to a junction at the 60 km/h a few seconds of throttle give turns into
    // the cross street within its 16 m, and one who has to can stop in as little, on the brake
    // pedal or on the stop button alike.
    const auto fresh = [&](auto measure) {
      PhysicsWorld plain(&gameContent());
      plain.ground(1500);
      auto& car = *plain.spawn(offer.vehicle, {0, 0.3f, -1200}).getComponent<VehicleController>();
      plain.run(1);
      return measure(plain, car);
    };
    EXPECT_LT(fresh([](PhysicsWorld& p, VehicleController& c) { return f::quarterTurnReach(p.world, p.pad, c, 60); }), 14) << "m on, a quarter turn";
    EXPECT_LT(fresh([](PhysicsWorld& p, VehicleController& c) { return f::stoppingDistance(p.world, p.pad, c, 60, false); }), 14) << "m to stop on the brake";
    EXPECT_LT(fresh([](PhysicsWorld& p, VehicleController& c) { return f::stoppingDistance(p.world, p.pad, c, 60, true); }), 16) << "m to stop on the stop button";
    // A tap of a steering key at speed corrects the line rather than throws the vehicle across
    // the street (keyboard players zig-zagged at 40-60 km/h).
    const float tapped = fresh([](PhysicsWorld& p, VehicleController& c) { return f::tapTurn(p.world, p.pad, c, 60, 0.2f); });
    EXPECT_LT(tapped, 16) << "degrees from a 0.2 s tap at 60 km/h (18-23 with the wheels turning out at one rate)";
  }
}
