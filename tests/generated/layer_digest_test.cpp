#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "code_writer.h"
#include "tests/common/repository_catalogue.h"

// The generator's texts for the repository catalogue, held against the digest list checked in
// beside this file. A change to the generator that changes a generated file fails here until the
// list is written anew on purpose:
//
//   LAYER_DIGESTS_OUT=$PWD/tests/generated/layer_digests.txt
//   build/default/tests/generated/generated_tests --gtest_filter='GeneratedLayer.*'
//
// (the two lines as one command, from the repository's top folder).
//
// The texts are taken as ecsgen writes them, before clang-format evens out the layout, so the
// list does not depend on the formatter's version; the same text gives the same formatted file.

namespace {

// FNV-1a over the bytes: a change detector, not a guard against anyone.
std::uint64_t Digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char ch : text) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}

// One line a file: "<digest as 16 hex digits> <size in bytes> <name>".
std::string DigestLine(const ecsgen::GeneratedFile& file) {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx",
                  static_cast<unsigned long long>(Digest(file.text)));
    return std::string(digest) + " " + std::to_string(file.text.size()) + " " + file.name;
}

// The list's lines by file name; lines starting with '#' are comments.
std::map<std::string, std::string> ReadDigestList(const std::string& path) {
    std::map<std::string, std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        lines[line.substr(line.rfind(' ') + 1)] = line;
    }
    return lines;
}

TEST(GeneratedLayer, EveryFileMatchesTheCheckedInDigestList) {
    const auto files = ecsgen::WriteLayer(rs_test::LoadRepositoryCatalogue());
    std::string list =
        "# Digests of the generated entity layer (see tests/generated/layer_digest_test.cpp).\n";
    std::map<std::string, std::string> actual;
    for (const auto& file : files) {
        actual[file.name] = DigestLine(file);
        list += actual[file.name] + "\n";
    }
    if (const char* out = std::getenv("LAYER_DIGESTS_OUT")) {
        std::ofstream(out, std::ios::binary | std::ios::trunc) << list;
    }
    const auto expected = ReadDigestList(LAYER_DIGESTS);
    ASSERT_FALSE(expected.empty()) << "no digest list at " << LAYER_DIGESTS;

    for (const auto& [name, line] : actual) {
        const auto it = expected.find(name);
        if (it == expected.end()) {
            ADD_FAILURE() << "new generated file, not in the list: " << line;
        } else {
            EXPECT_EQ(line, it->second) << "the text of " << name << " changed";
        }
    }
    for (const auto& [name, line] : expected) {
        EXPECT_TRUE(actual.contains(name)) << "no longer generated: " << line;
    }
}

}  // namespace
