/*
 * Binds each part by reference to the manager's own fields, copying none.
 */
#include "game/flow/FlowPart.h"

#include "game/flow/GameManager.h"

namespace Fenwold {

FlowPart::FlowPart(GameManager& game) : _game(game), _container(game._container), _config(game._config) {}

} // namespace Fenwold
