#pragma once

namespace Core::PoolService {

// Declared for object pooling, which the game does not do: scene objects are copied from
// templates and destroyed through their entities.
class Pool {};

}  // namespace Core::PoolService
