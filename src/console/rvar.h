#pragma once

#include <type_traits>
#include <utility>

// A value wrapper a console variable field may hold: the console then writes the wrapped value
// through Value() instead of replacing the wrapper.
namespace console {

struct RVarBase {};

template <class T>
class RVar : public RVarBase {
public:
    using ValueType = T;

    RVar() = default;
    explicit RVar(T value) : value_(std::move(value)) {}

    const T& Value() const { return value_; }
    void Value(T value) { value_ = std::move(value); }

private:
    T value_{};
};

template <class F>
inline constexpr bool kIsRVar = std::is_base_of_v<RVarBase, F>;

// The type a console variable field takes: the wrapped type for a wrapper, else the field's.
template <class F, bool = kIsRVar<F>>
struct FieldValue {
    using type = F;
};
template <class F>
struct FieldValue<F, true> {
    using type = typename F::ValueType;
};

}  // namespace console
