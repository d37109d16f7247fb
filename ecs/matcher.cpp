/*
 * Builds matchers from three index sets (all-of, any-of, none-of) and tests entities against them.
 * Each factory or chained call adds indices and then runs update(), which brings the sets into one
 * canonical form and recomputes the union and the hash, so these must never be left stale after a
 * set changes. Matches() reads only the three sets; the component names serve ToString() alone.
 */
#include "ecs/matcher.h"

#include <algorithm>

#include "ecs/entity.h"
#include "ecs/exception.h"

namespace ecs {

namespace {

void sortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Matchers given to AllOf(matchers)/AnyOf(matchers) stand for their all-of sets, which is only
// faithful when they have nothing else.
std::vector<int> mergeAllOf(std::initializer_list<Matcher> matchers, const char* operation,
                            const std::vector<std::string>** names) {
    // Duplicates may pile up here; the callers' update() drops them. The result is flat: NoneOf
    // over a matcher for 1 and 2 refuses an entity that holds just 1.
    std::vector<int> merged;
    for (const Matcher& m : matchers) {
        if (!m.anyOfIndices().empty() || !m.noneOfIndices().empty()) {
            throw Exception(std::string("Cannot merge ") + m.ToString() + " into " + operation +
                                "(): only matchers with nothing but all-of indices can be merged.",
                            "Pass single-component matchers or component indices.");
        }
        merged.insert(merged.end(), m.allOfIndices().begin(), m.allOfIndices().end());
        // The first name table found wins, and one the caller already has is kept. Only the
        // pointer is copied, so the table must outlive the matcher.
        if (*names == nullptr) {
            *names = m.componentNames();
        }
    }
    return merged;
}

void appendIndices(std::string& text, const char* label, const std::vector<int>& indices,
                   const std::vector<std::string>* names) {
    if (indices.empty()) {
        return;
    }
    // The dot separates sets, as in "AllOf(1, 2).NoneOf(3)"; the first set printed gets none.
    if (!text.empty()) {
        text += '.';
    }
    text += label;
    text += '(';
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        const int index = indices[i];
        // An index without a name is printed as its number, so text can be built even with no
        // table or a short one.
        if (names != nullptr && index >= 0 && index < static_cast<int>(names->size())) {
            text += (*names)[static_cast<std::size_t>(index)];
        } else {
            text += std::to_string(index);
        }
    }
    text += ')';
}

}  // namespace

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
    return AllOf(std::span<const int>(indices.begin(), indices.size()));
}

Matcher Matcher::AllOf(std::span<const int> indices) {
    Matcher m;
    m.allOf_.assign(indices.begin(), indices.end());
    m.update();
    return m;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) {
    Matcher m;
    m.allOf_ = mergeAllOf(matchers, "AllOf", &m.names_);
    m.update();
    return m;
}

Matcher& Matcher::AnyOf(std::initializer_list<int> indices) {
    return AnyOf(std::span<const int>(indices.begin(), indices.size()));
}

Matcher& Matcher::AnyOf(std::span<const int> indices) {
    // Appends to what earlier calls gave: AnyOf(1) followed by AnyOf(2) equals AnyOf(1, 2).
    anyOf_.insert(anyOf_.end(), indices.begin(), indices.end());
    update();
    return *this;
}

Matcher& Matcher::AnyOf(std::initializer_list<Matcher> matchers) {
    // Work on a local copy: if mergeAllOf throws, this matcher is unchanged.
    const std::vector<std::string>* names = names_;
    std::vector<int> merged = mergeAllOf(matchers, "AnyOf", &names);
    anyOf_.insert(anyOf_.end(), merged.begin(), merged.end());
    names_ = names;
    update();
    return *this;
}

Matcher& Matcher::NoneOf(std::initializer_list<int> indices) {
    noneOf_.insert(noneOf_.end(), indices.begin(), indices.end());
    update();
    return *this;
}

Matcher& Matcher::NoneOf(std::initializer_list<Matcher> matchers) {
    const std::vector<std::string>* names = names_;
    std::vector<int> merged = mergeAllOf(matchers, "NoneOf", &names);
    noneOf_.insert(noneOf_.end(), merged.begin(), merged.end());
    names_ = names;
    update();
    return *this;
}

void Matcher::update() {
    // Sorting and removing duplicates makes the order of arguments irrelevant: {2, 1, 2} and {1,
    // 2} end up as the same set with the same hash.
    sortUnique(allOf_);
    sortUnique(anyOf_);
    sortUnique(noneOf_);
    // The union includes none-of indices, because losing such a component can make an entity
    // match.
    indices_ = allOf_;
    indices_.insert(indices_.end(), anyOf_.begin(), anyOf_.end());
    indices_.insert(indices_.end(), noneOf_.begin(), noneOf_.end());
    sortUnique(indices_);

    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const auto* set : {&allOf_, &anyOf_, &noneOf_}) {
        // The size marks where each set begins. Without it, all-of {1} with any-of {2} would mix
        // the same values, 1 then 2, as all-of {1, 2}.
        mix(set->size());
        for (int index : *set) {
            mix(static_cast<std::size_t>(index));
        }
    }
    hash_ = h;
}

bool Matcher::Matches(const Entity& e) const {
    // HasComponent is false for an index outside the entity's range, so such an index fails an
    // all-of test and passes a none-of test.
    for (int index : allOf_) {
        if (!e.HasComponent(index)) {
            return false;
        }
    }
    // An empty any-of set sets no condition, hence the check before asking the entity.
    if (!anyOf_.empty() && !e.HasAnyComponent(anyOf_)) {
        return false;
    }
    for (int index : noneOf_) {
        if (e.HasComponent(index)) {
            return false;
        }
    }
    return true;
}

std::string Matcher::ToString() const {
    std::string text;
    appendIndices(text, "AllOf", allOf_, names_);
    appendIndices(text, "AnyOf", anyOf_, names_);
    appendIndices(text, "NoneOf", noneOf_, names_);
    // A matcher with no indices accepts all entities and still needs a readable name.
    return text.empty() ? "AllOf()" : text;
}

}  // namespace ecs
