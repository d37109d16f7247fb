#pragma once

#include <vector>

#include "src/core/extension/beh_adv.h"

class Finish;

// A node of the rail network. The connections that count at run time are those of the level
// schema's params; `connectedJointsR` is authoring data only.
class RailJoint : public Core::Extension::BehAdvGameLevelCleanup {
public:
    std::vector<RailJoint*> connectedJointsR;
    // The nearest Finish on this object or an ancestor, found by Init; otherwise as authored.
    Finish* finishRef = nullptr;

    void Init(ecs::Entity* iEntity) override;
};
