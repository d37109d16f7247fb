#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ecs {

class Entity;

// A test on an entity made of three sorted index sets: all-of (has every one), any-of (has at
// least one, when the set is not empty) and none-of (has none). A value type; two matchers are
// equal when their three sets are, whatever names they carry for printing.
//
// Building: AllOf() starts a matcher; AnyOf() and NoneOf() are chaining steps that add to the
// matcher they are called on, so AllOf(a).AnyOf(b, c) needs a and one of b or c. AnyOf is a
// member and nothing else: a static AnyOf beside it would be callable on an object too, and
// m.AnyOf(...) would then quietly build a new any-of matcher and drop m. An any-of matcher on its
// own starts from the empty one: Matcher().AnyOf(b, c).
class Matcher {
public:
    Matcher() { update(); }

    [[nodiscard]] static Matcher AllOf(std::initializer_list<int> indices);
    [[nodiscard]] static Matcher AllOf(std::span<const int> indices);
    // Merges the all-of sets of matchers that have nothing but an all-of set.
    [[nodiscard]] static Matcher AllOf(std::initializer_list<Matcher> matchers);

    Matcher& AnyOf(std::initializer_list<int> indices);
    Matcher& AnyOf(std::span<const int> indices);
    // Adds the union of the all-of sets of matchers that have nothing but an all-of set.
    Matcher& AnyOf(std::initializer_list<Matcher> matchers);
    Matcher& NoneOf(std::initializer_list<int> indices);
    Matcher& NoneOf(std::initializer_list<Matcher> matchers);

    const std::vector<int>& allOfIndices() const { return allOf_; }
    const std::vector<int>& anyOfIndices() const { return anyOf_; }
    const std::vector<int>& noneOfIndices() const { return noneOf_; }
    const std::vector<int>& indices() const { return indices_; }  // union of the three, sorted

    bool Matches(const Entity& e) const;

    // Names by index, used only for printing; the vector must outlive the matcher.
    void componentNames(const std::vector<std::string>* names) { names_ = names; }
    const std::vector<std::string>* componentNames() const { return names_; }

    std::string ToString() const;  // "AllOf(PlayerMoney, Taken).NoneOf(Shape)"

    bool operator==(const Matcher& other) const {
        return hash_ == other.hash_ && allOf_ == other.allOf_ && anyOf_ == other.anyOf_ &&
               noneOf_ == other.noneOf_;
    }
    std::size_t hash() const { return hash_; }

private:
    void update();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    const std::vector<std::string>* names_ = nullptr;
    std::size_t hash_ = 0;
};

}  // namespace ecs

template <>
struct std::hash<ecs::Matcher> {
    std::size_t operator()(const ecs::Matcher& m) const noexcept { return m.hash(); }
};
