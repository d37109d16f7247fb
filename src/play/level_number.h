#pragma once

class Contexts;

namespace Core::Play {

// The number the game screen gives the level being played ("Level 3"): the player's level
// index plus one, read when the level is built; for a level played again from the level select,
// its own list position plus one.
int PlayedLevelNumber(Contexts& contexts);

}  // namespace Core::Play
