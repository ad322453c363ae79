/*
 * Registers the two navigation components, giving each its type name, its list of fields and a
 * check function of its own. It has to run on a registry before scenes that use these components
 * are read through it.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void describeNavComponents(ComponentRegistry& registry) {
  // Fields are bound by member pointer, so a member can be renamed in C++ while its string, the
  // name scenes know it by, stays the same.
  registry.add<NavMeshSurface>("NavMeshSurface")
      .field("agentRadius", &NavMeshSurface::agentRadius)
      .field("agentHeight", &NavMeshSurface::agentHeight)
      .field("agentClimb", &NavMeshSurface::agentClimb)
      .field("maxSlope", &NavMeshSurface::maxSlope)
      .field("cellSize", &NavMeshSurface::cellSize)
      .check(&NavMeshSurface::checkFields);
  registry.add<NavMeshAgent>("NavMeshAgent")
      .field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("autoBraking", &NavMeshAgent::autoBraking)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .check(&NavMeshAgent::checkFields);
}

}  // namespace gh
