// The console's trie against a std::map model: the bytes are a program of adds, sets, removes
// and prefix searches on short keys over a small alphabet, and after every step the trie agrees
// with the model.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "src/console/trie.h"

namespace {

// The pointer is taken by reference, so the bytes read here are consumed for the main loop too.
// The first byte modulo 5 gives a length of 0 to 4 and each further byte picks one letter: bytes
// 2, 0, 7 give "a." because 7 % 5 is 2. If the input runs out, the key is just shorter, possibly
// empty.
std::string KeyOf(const std::uint8_t*& p, const std::uint8_t* end) {
    // The array also holds the terminating zero, so the modulus below must stay equal to the
    // number of letters, not the array's size.
    static constexpr char kAlphabet[] = "ab.cA";
    std::string key;
    const int length = p < end ? *p++ % 5 : 0;
    for (int i = 0; i < length && p < end; ++i) {
        key += kAlphabet[*p++ % 5];
    }
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    console::Trie<int> trie;
    std::map<std::string, int> model;
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    int value = 0;
    while (p < end) {
        // Each pass consumes at least this byte, so the loop ends for any input.
        const int op = *p++ % 5;
        const std::string key = KeyOf(p, end);
        // A new number for each step lets the lookup below tell a stale value from the latest one
        // stored under the same key.
        ++value;
        switch (op) {
            case 0: {  // Add: refused for a key already present
                bool threw = false;
                try {
                    trie.Add(key, value);
                } catch (const std::exception&) {
                    threw = true;
                }
                if (!threw) {
                    if (model.count(key) != 0) {
                        fuzz::Fail("Add accepted a key already present");
                    }
                    // The model changes only after the trie has accepted the key, so a refused Add
                    // must leave the trie as it was. An empty key may be refused without counting
                    // as a failure.
                    model[key] = value;
                } else if (model.count(key) == 0 && !key.empty()) {
                    fuzz::Fail("Add refused a new key");
                }
                break;
            }
            case 1:
                try {
                    // Unlike Add, Set must also accept a key already present, and its new value
                    // replaces the old one in both containers.
                    trie.Set(key, value);
                    model[key] = value;
                } catch (const std::exception&) {
                    if (!key.empty()) {
                        fuzz::Fail("Set refused a key");
                    }
                }
                break;
            case 2:
                if (trie.Remove(key) != (model.erase(key) == 1)) {
                    fuzz::Fail("Remove disagrees with the model");
                }
                break;
            case 3: {
                int got = 0;
                const bool found = trie.TryGetValue(key, got);
                const auto it = model.find(key);
                // The first test has already failed if only one side found the key, so `it` is
                // valid wherever its value is compared.
                if (found != (it != model.end()) || (found && got != it->second)) {
                    fuzz::Fail("TryGetValue disagrees with the model");
                }
                break;
            }
            default: {
                std::vector<std::string> keys;
                for (const auto& entry : trie.GetByPrefix(key)) {
                    keys.push_back(entry.Key());
                }
                std::vector<std::string> expected;
                for (const auto& [k, v] : model) {
                    if (k.starts_with(key)) {
                        expected.push_back(k);
                    }
                }
                // The map yields its keys in ascending order, while the trie's order is left open,
                // so only the trie's list is sorted. Comparing whole vectors also catches a key
                // returned twice.
                std::sort(keys.begin(), keys.end());
                if (keys != expected) {
                    fuzz::Fail("GetByPrefix disagrees with the model");
                }
            }
        }
        // Checked after the lookups as well, so a read that changed the number of entries would
        // show up too.
        if (trie.Count() != static_cast<int>(model.size())) {
            fuzz::Fail("Count disagrees with the model");
        }
    }
    return 0;
}
