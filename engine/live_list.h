#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Every live object of type T, in construction order. Renderers and effects join on
// construction and leave on destruction, so a drawing backend can walk them without searching
// the scenes. The list also holds templates of the dormant template scene: a drawer checks
// `sceneObject().scene().dormant()` and `isActiveAndEnabled()`.
template <class T>
class LiveList {
public:
    static const std::vector<T*>& all() { return items(); }

protected:
    LiveList() { items().push_back(static_cast<T*>(this)); }
    ~LiveList() {
        auto& list = items();
        list.erase(std::remove(list.begin(), list.end(), static_cast<T*>(this)), list.end());
    }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
