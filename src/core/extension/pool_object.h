#pragma once

namespace Core::Extension {

// Marks an object that could live in a pool; nothing implements it.
class IPoolObject {
protected:
    ~IPoolObject() = default;
};

}  // namespace Core::Extension
