#include "game/arena/CortegeProjectile.h"

#include "platform/loop/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

void CortegeProjectile::FixedUpdate() {
    const float dt = Time::deltaTime();
    node().SetPosition(node().position() + node().forward() * (_speed * dt));
    _age += dt;
    if (_age >= lifetime) {
        scene()->Destroy(&node());
    }
}

void CortegeProjectile::OnTriggerEnter(Collider& /*other*/) {
    // Tower hits come with the towers.
}

} // namespace Fenwold
