/*
 * Files each added system into one list per step kind, then runs a step by walking that list in
 * the order of adding. The lists hold plain pointers to objects that owned_ keeps, so an entry is
 * good only while the group lives. A nested group sits in the four step lists like other systems,
 * while the reactive calls reach its members through nested_.
 */
#include "ecs/systems.h"

#include "ecs/exception.h"

namespace ecs {

Systems::~Systems() {
    // Later systems may rely on earlier ones while they go.
    while (!owned_.empty()) {
        // A vector does not promise in which order it destroys its elements; popping from the back
        // fixes it.
        owned_.pop_back();
    }
}

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) {
        throw Exception("Cannot add a null system to a system group.");
    }
    // Taken before the move below empties the unique_ptr; the casts all work on this pointer.
    ISystem* s = system.get();
    auto* reactive = dynamic_cast<IReactiveSystem*>(s);
    if (reactive != nullptr) {
        // Before filing: a trigger that cannot be built leaves the group unchanged.
        reactive->PrepareTrigger();
    }
    owned_.push_back(std::move(system));
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) {
        initialize_.push_back(i);
    }
    if (auto* e = dynamic_cast<IExecuteSystem*>(s)) {
        execute_.push_back(e);
    }
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) {
        cleanup_.push_back(c);
    }
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) {
        tearDown_.push_back(t);
    }
    if (reactive != nullptr) {
        reactive_.push_back(reactive);
    }
    if (auto* n = dynamic_cast<Systems*>(s)) {
        nested_.push_back(n);
    }
    return *this;
}

void Systems::Initialize() {
    for (IInitializeSystem* s : initialize_) {
        s->Initialize();
    }
}

void Systems::Execute() {
    for (IExecuteSystem* s : execute_) {
        s->Execute();
    }
}

void Systems::Cleanup() {
    for (ICleanupSystem* s : cleanup_) {
        s->Cleanup();
    }
}

void Systems::TearDown() {
    for (ITearDownSystem* s : tearDown_) {
        s->TearDown();
    }
}

void Systems::ActivateReactiveSystems() {
    // The group's own reactive systems come first and nested groups after them, whatever order
    // they were added in.
    for (IReactiveSystem* s : reactive_) {
        s->Activate();
    }
    for (Systems* n : nested_) {
        n->ActivateReactiveSystems();
    }
}

void Systems::DeactivateReactiveSystems() {
    for (IReactiveSystem* s : reactive_) {
        s->Deactivate();
    }
    for (Systems* n : nested_) {
        n->DeactivateReactiveSystems();
    }
}

void Systems::ClearReactiveSystems() {
    for (IReactiveSystem* s : reactive_) {
        s->Clear();
    }
    for (Systems* n : nested_) {
        n->ClearReactiveSystems();
    }
}

}  // namespace ecs
