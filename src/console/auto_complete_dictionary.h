#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

// A sorted text-keyed map that can also answer with the entry nearest to a text; the console
// keeps its registries in these and uses the nearest entry for typed completion.
//
// Keys are ordered ordinally (byte order, which for UTF-8 is code point order): stable and total,
// which is all that listing and nearest-key completion need.
namespace console {

template <class T>
class AutoCompleteDictionary : public std::map<std::string, T, std::less<>> {
    using Base = std::map<std::string, T, std::less<>>;

public:
    using Base::Base;

    // Value of the greatest key not above `text`.
    const T& LowerBound(std::string_view text) const {
        RequireEntries(text);
        auto it = this->upper_bound(text);
        if (it == this->begin()) {
            throw std::out_of_range("No console entry sorts at or before '" + std::string(text) +
                                    "'.");
        }
        return std::prev(it)->second;
    }

    // Value of the least key not below `text`.
    const T& UpperBound(std::string_view text) const {
        RequireEntries(text);
        auto it = this->lower_bound(text);
        if (it == this->end()) {
            throw std::out_of_range("No console entry sorts at or after '" + std::string(text) +
                                    "'.");
        }
        return it->second;
    }

    // The entry of the least key at or after `text`, or, when `text` sorts after every key, the
    // entry of the greatest key.
    const T& AutoCompleteLookup(std::string_view text) const {
        RequireEntries(text);
        auto it = this->lower_bound(text);
        if (it == this->end()) {
            return std::prev(it)->second;
        }
        return it->second;
    }

    bool TryGetValue(std::string_view key, T& value) const {
        auto it = this->find(key);
        if (it == this->end()) {
            return false;
        }
        value = it->second;
        return true;
    }

    bool ContainsKey(std::string_view key) const { return this->find(key) != this->end(); }

private:
    void RequireEntries(std::string_view text) const {
        if (this->empty()) {
            throw std::out_of_range("Cannot complete '" + std::string(text) +
                                    "': the dictionary holds no entries.");
        }
    }
};

}  // namespace console
