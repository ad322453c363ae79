// What a vehicle's tuning makes of it, measured the way a road test measures a car: driven on
// flat open ground through the named input ("Vertical", "Horizontal"), one fixed step a frame.
// The world must hold the vehicle on a plain large enough for the test (about 400 m of run-up
// for the top speed); the input source must be one the world's Input reads.
#pragma once

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/VehicleController.h"

namespace gh::vehicle_figures {

// Seconds of full throttle from where the vehicle is to kmh (-1 if not reached in a minute).
double secondsTo(World& world, ScriptedInput& pedals, VehicleController& v, float kmh);

// The speed full throttle settles at, in km/h.
float topSpeed(World& world, ScriptedInput& pedals, VehicleController& v);

// The diameter in metres of the circle the vehicle drives on full lock, held at kmh by the
// throttle: its speed over its rate of turn, once both have settled. A vehicle that cannot hold
// the speed on full lock (it slides or slows) is measured at the speed it keeps.
struct Circle {
  float diameter;  // metres
  float kmh;       // the speed kept on it
};
Circle turningCircle(World& world, ScriptedInput& pedals, VehicleController& v, float kmh);

// Metres from kmh to a standstill on the brake pedal ("Vertical" -1), or on the handbrake
// ("Jump") alone.
float stoppingDistance(World& world, ScriptedInput& pedals, VehicleController& v, float kmh, bool handbrake);

// How far on, in metres, a vehicle arriving at kmh has come when full lock and a little throttle
// have turned it a quarter turn: the depth of junction it needs to take the corner.
float quarterTurnReach(World& world, ScriptedInput& pedals, VehicleController& v, float kmh);

// Degrees the heading has turned a second after a tap of full lock lasting tapSeconds, at kmh
// held by the throttle: what one short press of a steering key does at that speed.
float tapTurn(World& world, ScriptedInput& pedals, VehicleController& v, float kmh, float tapSeconds);

}  // namespace gh::vehicle_figures
