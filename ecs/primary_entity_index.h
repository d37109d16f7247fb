#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ecs/context.h"
#include "ecs/exception.h"
#include "ecs/group.h"

namespace ecs {

// A lookup from a key to the one entity of a group that carries it.
//
// The key is read when an entity enters the group: getKey receives the entity and the component
// whose change brought it in (null while indexing the group's members at construction, so the
// getter must then read the entity). The key is remembered per entity object, so removal needs
// no component. A replace on a member re-reads the key. A second entity with a key already in
// use is an error; the entity stays in the group but not in the index.
template <class TKey>
class PrimaryEntityIndex : public IEntityIndex, IGroupListener {
public:
    using KeyGetter = TKey (*)(const Entity&, const IComponent*);

    PrimaryEntityIndex(std::string name, Group& group, KeyGetter getKey)
        : name_(std::move(name)), group_(&group), getKey_(getKey) {
        for (Entity* e : group) {
            add(*e, getKey_(*e, nullptr));
        }
        group_->AddListener(this);
    }

    ~PrimaryEntityIndex() override { group_->RemoveListener(this); }
    PrimaryEntityIndex(const PrimaryEntityIndex&) = delete;
    PrimaryEntityIndex& operator=(const PrimaryEntityIndex&) = delete;

    const std::string& name() const override { return name_; }

    // Null when no entity has the key.
    Entity* GetEntity(const TKey& key) const {
        auto it = entities_.find(key);
        return it == entities_.end() ? nullptr : it->second;
    }

    int count() const { return static_cast<int>(entities_.size()); }

private:
    void OnEntityAdded(Group&, Entity& e, int, IComponent* component) override {
        add(e, getKey_(e, component));
    }

    void OnEntityRemoved(Group&, Entity& e, int, IComponent*) override {
        const auto s = static_cast<std::size_t>(e.slot());
        if (s < keys_.size() && keys_[s]) {
            entities_.erase(*keys_[s]);
            keys_[s].reset();
        }
    }

    void add(Entity& e, TKey key) {
        auto [it, inserted] = entities_.try_emplace(key, &e);
        if (!inserted) {
            if (it->second == &e) {
                return;
            }
            throw Exception("Entity index " + name_ + ": the key " + printKey(key) +
                                " is already used by " + it->second->ToString() +
                                ", so it cannot be added for " + e.ToString() + ".",
                            "Keys of a primary entity index must be unique.");
        }
        const auto s = static_cast<std::size_t>(e.slot());
        if (s >= keys_.size()) {
            keys_.resize(s + 1);
        }
        keys_[s] = std::move(key);
    }

    static std::string printKey(const TKey& key) {
        if constexpr (requires(std::ostream & os) { os << key; }) {
            std::ostringstream os;
            os << key;
            return os.str();
        } else {
            return "(unprintable key)";
        }
    }

    std::string name_;
    Group* group_;
    KeyGetter getKey_;
    std::unordered_map<TKey, Entity*> entities_;
    std::vector<std::optional<TKey>> keys_;  // by entity slot
};

}  // namespace ecs
