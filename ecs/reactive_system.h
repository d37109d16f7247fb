#pragma once

#include <memory>
#include <vector>

#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/exception.h"
#include "ecs/systems.h"

namespace ecs {

// A system with a trigger (a collector), a filter and an execute step over the collected
// entities that pass the filter.
//
// Each execute step: when the collector holds entities, every collected entity for which
// Filter() is true goes into a buffer and is retained by the system; the collector is cleared;
// Execute(buffer) runs if the buffer is not empty; the buffer's references are released and the
// buffer emptied. The release also happens when Filter() or Execute(buffer) throws (the error is
// rethrown after), and the collector is cleared then too, so one step consumes one collection.
//
// The trigger is asked for once. A base constructor cannot call the derived GetTrigger(), so the
// collector is built by Systems::Add (PrepareTrigger) or else on the first Activate(),
// Deactivate(), Clear() or Execute(), whichever comes first.
//
// A derived class that overrides Execute(entities) hides the step Execute() for calls on the
// derived type; add `using ReactiveSystem::Execute;` to call it directly (calls through
// IExecuteSystem or Systems are unaffected).
template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
public:
    ~ReactiveSystem() override = default;

    void Execute() final {
        Collector& collector = trigger();
        if (collector.count() == 0) {
            return;
        }
        // Until the filter pass is over, what this system retained are the collected entities
        // it holds; then retained_ lists them.
        bool listed = false;
        try {
            // By index: a filter may change components and so grow the collection.
            const std::vector<Entity*>& collected = collector.collectedEntities();
            std::size_t passed = 0;
            for (std::size_t i = 0; i < collected.size(); ++i) {
                auto* e = static_cast<TEntity*>(collected[i]);
                if (Filter(*e)) {
                    // The system takes the collector's hold over instead of adding its own.
                    collected[i]->TransferRetain(&collector, this);
                    buffer_.push_back(e);
                    ++passed;
                }
            }
            if (passed == collected.size()) {
                // Every entity passed: the collector's list becomes the list of what to release,
                // without a second pass.
                collector.ClearAfterTransferInto(retained_);
            } else {
                listRetained(collected);
                collector.ClearAfterTransfer();
            }
            listed = true;
            if (!buffer_.empty()) {
                Execute(buffer_);
            }
        } catch (...) {
            if (!listed) {
                retained_.clear();
                listRetained(collector.collectedEntities());
            }
            collector.ClearAfterTransfer();
            releaseBuffer();
            throw;
        }
        releaseBuffer();
    }

    void Activate() override { trigger().Activate(); }
    void Deactivate() override { trigger().Deactivate(); }
    void Clear() override { trigger().ClearCollectedEntities(); }
    void PrepareTrigger() override { trigger(); }

protected:
    explicit ReactiveSystem(Context& context) : context_(&context) {}

    virtual std::unique_ptr<Collector> GetTrigger(Context& context) = 0;
    virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

private:
    Collector& trigger() {
        if (!collector_) {
            collector_ = GetTrigger(*context_);
            if (!collector_) {
                throw Exception("A reactive system on context " + context_->ToString() +
                                    " returned no collector from GetTrigger().",
                                "GetTrigger() must return a collector on one of the context's "
                                "groups.");
            }
        }
        return *collector_;
    }

    // The collected entities this system took over, in collected order.
    void listRetained(const std::vector<Entity*>& collected) {
        for (Entity* e : collected) {
            if (e->IsRetainedBy(this)) {
                retained_.push_back(e);
            }
        }
    }

    void releaseBuffer() {
        for (Entity* e : retained_) {
            e->Release(this);
        }
        retained_.clear();
        buffer_.clear();
    }

    Context* context_;
    std::unique_ptr<Collector> collector_;
    std::vector<TEntity*> buffer_;
    // What this system retained, kept apart from the buffer that Execute() may rearrange.
    std::vector<Entity*> retained_;
};

}  // namespace ecs
