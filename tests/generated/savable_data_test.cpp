/*
 * Checks which game components can be stored and how a stored JSON value gets back into one. The
 * first test goes through the component lookup and asks each type for the storage interface. The
 * second runs a table of JSON values through SetValue on a money component and checks the result,
 * the value left behind and what GetValue returns.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "generated/contexts.h"
#include "generated/savable_data.h"

namespace {

using Core::DataStorage::ISavableData;

// Only the catalogue's "stored" mark decides which records carry the storage contract.
TEST(SavableData, ExactlyTheMarkedGameRecordsAreStorable) {
    std::vector<std::string> storable;
    for (const auto& type : GameComponentsLookup::componentTypes) {
        // The interface can only be asked of an object, so one is made of each type and freed at
        // the end of the round. The names come out in the lookup's order, which the expected list
        // must follow.
        std::unique_ptr<ecs::IComponent> instance = type.create();
        if (dynamic_cast<ISavableData*>(instance.get()) != nullptr) {
            storable.push_back(type.fullName);
        }
    }
    EXPECT_EQ(storable, (std::vector<std::string>{
                            "Core.PlayerData.PlayerCurrentGameLevelComponent",
                            "Core.PlayerData.PlayerGameLevelCountComponent",
                            "Core.PlayerData.PlayerMoneyComponent",
                            "Core.PlayerData.PlayerTotalScoreComponent",
                        }));
}

struct ConversionCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    nlohmann::json value;
    bool converts;
    int expected;  // the value after SetValue; 41 (the value before) when refused
};

// The range is checked after the fraction is cut off: 2147483647.5 becomes 2147483647 and fits,
// while 2147483648.5 becomes 2147483648 and is refused. Text, booleans and null are refused, not
// converted.
const ConversionCase kConversions[] = {
    {"Zero", 0, true, 0},
    {"Positive", 7, true, 7},
    {"Negative", -3, true, -3},
    {"Largest", std::numeric_limits<int>::max(), true, std::numeric_limits<int>::max()},
    {"Smallest", std::numeric_limits<int>::min(), true, std::numeric_limits<int>::min()},
    {"WholeFloat", 3.0, true, 3},
    {"NegativeWholeFloat", -12.0, true, -12},
    {"AboveRange", 2147483648LL, false, 41},
    {"BelowRange", -2147483649LL, false, 41},
    {"HugeUnsigned", 18446744073709551615ULL, false, 41},
    // A fraction converts toward zero.
    {"Fraction", 3.5, true, 3},
    {"SmallFraction", 0.25, true, 0},
    {"NegativeFraction", -3.75, true, -3},
    {"FractionJustAboveTheLargest", 2147483647.5, true, 2147483647},
    {"FractionJustBelowTheSmallest", -2147483648.5, true, std::numeric_limits<int>::min()},
    {"FractionAboveRange", 2147483648.5, false, 41},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), false, 41},
    {"FloatAboveRange", 3e10, false, 41},
    {"Text", "3", false, 41},
    {"Boolean", true, false, 41},
    {"Null", nullptr, false, 41},
    {"Array", nlohmann::json::array({1}), false, 41},
    {"Object", nlohmann::json::object({{"value", 1}}), false, 41},
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class SavableConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SavableConversion, SetValueTakesAnInt32OrAFractionTowardZeroAndKeepsTheValueOtherwise) {
    const ConversionCase& c = GetParam();
    Core::PlayerData::PlayerMoneyComponent money;
    // No row converts to 41, so a refused value that was written anyway would be noticed.
    money.value = 41;
    EXPECT_EQ(money.SetValue(c.value), c.converts);
    EXPECT_EQ(money.value, c.expected);
    EXPECT_EQ(money.GetValue(), nlohmann::json(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Values, SavableConversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
