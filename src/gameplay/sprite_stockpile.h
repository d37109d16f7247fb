#pragma once

#include <vector>

#include "src/core/extension/beh_adv.h"

class ShapeSprite;

// The showcase row: its sprites in display order, and the layout that arranges them.
class SpriteStockpile : public Core::Extension::BehAdv {
public:
    std::vector<ShapeSprite*> spriteList;
    engine::Behaviour* layoutGroupRef = nullptr;
};
