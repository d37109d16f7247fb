// The whole framework as one translation unit: the hot paths run entity -> context -> group ->
// collector, and the compiler can only inline along that chain when it sees all the files at
// once. The files stay apart for reading; this is the only one the build compiles.
#include "ecs/collector.cpp"
#include "ecs/context.cpp"
#include "ecs/detail/block_pool.cpp"
#include "ecs/entity.cpp"
#include "ecs/exception.cpp"
#include "ecs/group.cpp"
#include "ecs/matcher.cpp"
#include "ecs/systems.cpp"
