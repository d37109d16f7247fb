#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A character trie keyed by text, the source of the console's completions.
//
// Invariants:
// - children keep the order in which their characters were first inserted (until one is removed),
//   so completions for a prefix come out grouped by the next character, in insertion order;
// - a node is terminal exactly when a stored key ends there; `count` is the number of terminal
//   nodes; a non-terminal leaf never survives a removal (pruning climbs to the next terminal node,
//   the next node with other children, or the root);
// - keys are byte strings: a UTF-8 key is stored one byte per level, which keeps every prefix of a
//   whole character sequence a prefix of its bytes.
// Enumerations are lazy and walk the nodes through parent links, without a stack; changing the
// trie while enumerating it invalidates the enumeration.
namespace console {

// Decides which characters lead to the same child.
using CharEquality = bool (*)(char a, char b);

inline bool ExactCharEquality(char a, char b) {
    return a == b;
}

// An argument error that names the offending parameter.
class TrieArgumentError : public std::invalid_argument {
public:
    TrieArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

// A stored key with its value.
template <class T>
struct TrieEntry {
    std::string Key;
    T Value;

    // "[key, value]"
    std::string ToString() const {
        std::ostringstream text;
        text << '[' << Key << ", " << Value << ']';
        return text.str();
    }

    friend bool operator==(const TrieEntry&, const TrieEntry&) = default;
};

template <class T>
class Trie {
public:
    class TrieNode;

    // What an enumeration yields: a view of one terminal node. Value() needs no copy; Key() walks
    // up to the root and builds the text.
    class EntryRef {
    public:
        explicit EntryRef(const TrieNode* node) : node_(node) {}
        std::string Key() const { return node_->Key(); }
        const T& Value() const { return node_->Value(); }
        const TrieNode& node() const { return *node_; }
        TrieEntry<T> ToEntry() const { return TrieEntry<T>{Key(), Value()}; }
        operator TrieEntry<T>() const { return ToEntry(); }  // NOLINT: an entry is what it views

    private:
        const TrieNode* node_;
    };

    // Pre-order walk over the terminal nodes below `start` (and `start` itself when asked).
    class EntryIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EntryRef;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = EntryRef;

        EntryIterator() = default;
        EntryIterator(const TrieNode* start, bool includeStart) : start_(start), current_(start) {
            if (current_ != nullptr && !(includeStart && current_->IsTerminal())) {
                Advance();
            }
        }

        EntryRef operator*() const { return EntryRef(current_); }
        EntryIterator& operator++() {
            Advance();
            return *this;
        }
        EntryIterator operator++(int) {
            EntryIterator before = *this;
            Advance();
            return before;
        }
        friend bool operator==(const EntryIterator& a, const EntryIterator& b) {
            return a.current_ == b.current_;
        }

    private:
        void Advance() {
            do {
                current_ = NextInPreOrder(current_);
            } while (current_ != nullptr && !current_->IsTerminal());
        }

        const TrieNode* NextInPreOrder(const TrieNode* node) const {
            if (!node->children_.empty()) {
                return node->children_.front().get();
            }
            while (node != start_) {
                const TrieNode* parent = node->parent_;
                const std::size_t next = node->indexInParent_ + 1;
                if (next < parent->children_.size()) {
                    return parent->children_[next].get();
                }
                node = parent;
            }
            return nullptr;
        }

        const TrieNode* start_ = nullptr;
        const TrieNode* current_ = nullptr;
    };

    // A lazy sequence of entries; nothing is collected up front.
    class EntryRange {
    public:
        EntryRange() = default;
        EntryRange(const TrieNode* start, bool includeStart)
            : start_(start), includeStart_(includeStart) {}
        EntryIterator begin() const { return EntryIterator(start_, includeStart_); }
        EntryIterator end() const { return EntryIterator(); }
        bool empty() const { return begin() == end(); }

    private:
        const TrieNode* start_ = nullptr;
        bool includeStart_ = false;
    };

    class TrieNode {
    public:
        TrieNode(char keyChar, TrieNode* parent, CharEquality comparer)
            : keyChar_(keyChar), parent_(parent), comparer_(comparer) {}
        TrieNode(const TrieNode&) = delete;
        TrieNode& operator=(const TrieNode&) = delete;

        char keyChar() const { return keyChar_; }
        bool IsTerminal() const { return isTerminal_; }
        const T& Value() const { return value_; }
        TrieNode* Parent() const { return parent_; }
        const std::vector<std::unique_ptr<TrieNode>>& children() const { return children_; }

        // Text of the characters from the first node below the root down to this one.
        std::string Key() const {
            std::size_t depth = 0;
            for (const TrieNode* node = this; node->parent_ != nullptr; node = node->parent_) {
                ++depth;
            }
            std::string key(depth, '\0');
            for (const TrieNode* node = this; node->parent_ != nullptr; node = node->parent_) {
                key[--depth] = node->keyChar_;
            }
            return key;
        }

        // The child for `c`, created when missing.
        TrieNode* Add(char c) {
            TrieNode* child = nullptr;
            if (TryGetNode(c, child)) {
                return child;
            }
            children_.push_back(std::make_unique<TrieNode>(c, this, comparer_));
            children_.back()->indexInParent_ = children_.size() - 1;
            return children_.back().get();
        }

        bool TryGetNode(char c, TrieNode*& node) const {
            for (const auto& child : children_) {
                if (comparer_(child->keyChar_, c)) {
                    node = child.get();
                    return true;
                }
            }
            node = nullptr;
            return false;
        }

        // Forgets the key ending here and prunes the branch that no longer leads to any key.
        // May destroy this node (and non-terminal ancestors): do not touch it afterwards.
        void Remove() {
            isTerminal_ = false;
            value_ = T{};
            if (children_.empty() && parent_ != nullptr) {
                TrieNode* parent = parent_;
                parent->EraseChild(indexInParent_);  // destroys this node
                if (!parent->isTerminal_) {
                    parent->Remove();
                }
            }
        }

        void Clear() { children_.clear(); }

        // Every terminal node below this one, in pre-order; this node itself is not visited.
        EntryRange GetAllNodes() const { return EntryRange(this, false); }
        // This node first when terminal, then every terminal node below it, in pre-order.
        EntryRange GetByPrefix() const { return EntryRange(this, true); }

    private:
        friend class Trie;
        friend class EntryIterator;

        void EraseChild(std::size_t index) {
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
            for (std::size_t i = index; i < children_.size(); ++i) {
                children_[i]->indexInParent_ = i;
            }
        }

        std::vector<std::unique_ptr<TrieNode>> children_;
        char keyChar_;
        bool isTerminal_ = false;
        T value_{};
        TrieNode* parent_;
        std::size_t indexInParent_ = 0;
        CharEquality comparer_;
    };

    using KeyValuePair = std::pair<std::string, T>;

    Trie() : Trie(&ExactCharEquality) {}
    explicit Trie(CharEquality comparer)
        : comparer_(comparer), root_(std::make_unique<TrieNode>('\0', nullptr, comparer)) {}

    // Stored value of `key`; std::out_of_range when the key is not stored.
    const T& operator[](std::string_view key) const {
        const TrieNode* node = FindTerminal(key);
        if (node == nullptr) {
            throw std::out_of_range("The given charKey was not present in the trie.");
        }
        return node->Value();
    }

    // Replaces the value of a stored key, or stores the key (also when its node already exists
    // as part of a longer key).
    void Set(std::string_view key, T value) {
        TrieNode* node = CreatePath(key);
        if (!node->isTerminal_) {
            node->isTerminal_ = true;
            ++count_;
        }
        node->value_ = std::move(value);
    }

    std::vector<T> Values() const {
        std::vector<T> values;
        for (const EntryRef entry : *this) {
            values.push_back(entry.Value());
        }
        return values;
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const EntryRef entry : *this) {
            keys.push_back(entry.Key());
        }
        return keys;
    }

    bool ContainsKey(std::string_view key) const { return FindTerminal(key) != nullptr; }

    // Throws TrieArgumentError (parameter "key") when the key is already stored; the trie is
    // then unchanged.
    void Add(std::string_view key, T value) {
        if (const TrieNode* existing = FindTerminal(key); existing != nullptr) {
            throw TrieArgumentError(
                "An element with the same charKey already exists: '" + std::string(key) + "'",
                "key");
        }
        TrieNode* node = CreatePath(key);
        node->isTerminal_ = true;
        node->value_ = std::move(value);
        ++count_;
    }

    bool Remove(std::string_view key) {
        TrieNode* node = FindTerminal(key);
        if (node == nullptr) {
            return false;
        }
        node->Remove();
        --count_;
        return true;
    }

    bool TryGetValue(std::string_view key, T& value) const {
        const TrieNode* node = FindTerminal(key);
        if (node == nullptr) {
            return false;
        }
        value = node->Value();
        return true;
    }

    int Count() const { return count_; }
    bool IsReadOnly() const { return false; }

    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }
    void Add(const TrieEntry<T>& entry) { Add(entry.Key, entry.Value); }

    // Adds in order; the first duplicate stops the run with its error, earlier ones stay added.
    template <class Range>
    void AddRange(const Range& entries) {
        for (const auto& entry : entries) {
            Add(entry);
        }
    }

    // Also forgets a stored empty key, so that Count and ContainsKey agree afterwards.
    void Clear() {
        root_->Clear();
        root_->isTerminal_ = false;
        root_->value_ = T{};
        count_ = 0;
    }

    bool Contains(const KeyValuePair& pair) const {
        const TrieNode* node = FindTerminal(pair.first);
        return node != nullptr && node->Value() == pair.second;
    }

    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.first); }

    // Copies the pairs in enumeration order to array[arrayIndex...]; std::out_of_range when
    // they do not fit.
    void CopyTo(std::span<KeyValuePair> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
            array.size() - static_cast<std::size_t>(arrayIndex) <
                static_cast<std::size_t>(count_)) {
            throw std::out_of_range("The destination array is too small for the trie's entries.");
        }
        std::size_t index = static_cast<std::size_t>(arrayIndex);
        for (const EntryRef entry : *this) {
            array[index++] = KeyValuePair(entry.Key(), entry.Value());
        }
    }

    // Every stored key except the empty one, in pre-order of insertion-ordered children.
    EntryIterator begin() const { return root_->GetAllNodes().begin(); }
    EntryIterator end() const { return EntryIterator(); }

    // Lazily: the prefix itself when stored, then every longer key below it, in pre-order.
    EntryRange GetByPrefix(std::string_view prefix) const {
        const TrieNode* node = FindNode(prefix);
        if (node == nullptr) {
            return EntryRange();
        }
        return node->GetByPrefix();
    }

    const TrieNode& root() const { return *root_; }

private:
    const TrieNode* FindNode(std::string_view key) const {
        TrieNode* node = root_.get();
        for (const char c : key) {
            if (!node->TryGetNode(c, node)) {
                return nullptr;
            }
        }
        return node;
    }

    TrieNode* FindTerminal(std::string_view key) const {
        const TrieNode* node = FindNode(key);
        return node != nullptr && node->IsTerminal() ? const_cast<TrieNode*>(node) : nullptr;
    }

    TrieNode* CreatePath(std::string_view key) {
        TrieNode* node = root_.get();
        for (const char c : key) {
            node = node->Add(c);
        }
        return node;
    }

    CharEquality comparer_;
    std::unique_ptr<TrieNode> root_;
    int count_ = 0;
};

}  // namespace console
