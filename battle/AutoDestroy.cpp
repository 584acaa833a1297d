#include "battle/AutoDestroy.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Pelmar::CreatureRig {

void AutoDestroy::Start() { gameObject().world().Destroy(&gameObject(), lifeTime); }

}  // namespace Pelmar::CreatureRig
