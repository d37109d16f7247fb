#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace ecs {

// The step kinds of a system. A system implements the ones it needs; a reactive system is an
// execute system whose execute step works on collected entities.
struct ISystem {
    virtual ~ISystem() = default;
};
struct IInitializeSystem : virtual ISystem {
    virtual void Initialize() = 0;
};
struct IExecuteSystem : virtual ISystem {
    virtual void Execute() = 0;
};
struct ICleanupSystem : virtual ISystem {
    virtual void Cleanup() = 0;
};
struct ITearDownSystem : virtual ISystem {
    virtual void TearDown() = 0;
};
struct IReactiveSystem : IExecuteSystem {
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Clear() = 0;
    // Builds the trigger if it does not exist yet. Systems::Add calls it, so that a reactive
    // system starts collecting when it joins a group (and sees what initialise steps do), not
    // only at its first execute step.
    virtual void PrepareTrigger() {}
};

// An ordered group of systems. Each step calls the members filed under that kind in the order
// they were added; a group implements all four kinds, so a nested group runs all its members in
// its own position. The group owns its members and destroys them in reverse order.
class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
public:
    Systems() = default;
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Files the system under every kind it implements and takes ownership.
    Systems& Add(std::unique_ptr<ISystem> system);
    template <class T, class... A>
    T& Emplace(A&&... args) {
        auto system = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *system;
        Add(std::move(system));
        return result;
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // These reach reactive systems in nested groups too.
    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

private:
    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
    std::vector<IReactiveSystem*> reactive_;
    std::vector<Systems*> nested_;
};

}  // namespace ecs
