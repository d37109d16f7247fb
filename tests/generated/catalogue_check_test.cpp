#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "code_writer.h"
#include "output_files.h"
#include "tests/common/repository_catalogue.h"

namespace {

namespace fs = std::filesystem;

const char* kTypes = R"({
  "enums": [{"name": "Mode", "namespace": "Core.Input", "underlying": "int32_t",
             "values": [{"name": "A", "value": 0}]}],
  "references": [{"name": "Transform", "namespace": "engine"}]
})";

// A small valid context to break one entry at a time.
std::string Context(const std::string& components, const std::string& extra = {}) {
    return R"({"context": "Game", "components": [)" + components + "]" + extra + "}";
}

const char* kMoney =
    R"({"name": "Money", "record": "MoneyComponent", "namespace": "Core.PlayerData",
        "fields": [{"name": "value", "type": "int"}]})";

struct BrokenCase {
    const char* what;
    std::string context;
    std::string expected;  // part of the message
};

const BrokenCase kBroken[] = {
    {"unknown field type", Context(R"({"name": "Speed", "record": "SpeedComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "vec5"}]})"),
     R"(catalogue/game.json: component 0 "Speed": unknown field type "vec5" of field "value")"},
    {"duplicate component", Context(std::string(kMoney) + "," + kMoney),
     R"(catalogue/game.json: component 1 "Money": duplicate component (also at index 0))"},
    {"unknown component key",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": "", "prefix": "is",
                 "colour": "red"})"),
     R"(catalogue/game.json: component 0 "Taken": unknown key "colour")"},
    {"unknown top-level key", Context(kMoney, R"(, "systems": [])"),
     R"(catalogue/game.json: top level: unknown key "systems")"},
    {"missing record", Context(R"({"name": "Taken", "namespace": "", "prefix": "is"})"),
     R"(catalogue/game.json: component 0 "Taken": missing key "record")"},
    {"neither flag nor value",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": ""})"),
     R"(component 0 "Taken": give either "fields" (a value component) or "prefix" (a flag))"},
    {"event without its listener component",
     Context(R"({"name": "Money", "record": "MoneyComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "int"}], "event": "self"})",
             R"(, "eventSystems": ["MoneyEventSystem"])"),
     R"(component 0 "Money": event without its listener component "MoneyListener")"},
    {"listener component without its event",
     Context(R"({"name": "MoneyListener", "record": "MoneyListenerComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "list<IMoneyListener>"}]})"),
     R"(component 0 "MoneyListener": listener component without its event)"},
    {"event system missing from the group list",
     Context(R"({"name": "Done", "record": "DoneComponent", "namespace": "", "prefix": "is",
                 "event": "self"},
                {"name": "DoneListener", "record": "DoneListenerComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "list<IDoneListener>"}]})"),
     R"(component 0 "Done": its system "DoneEventSystem" is missing from "eventSystems")"},
    {"unknown cleanup system", Context(kMoney, R"(, "cleanupSystems": ["RemoveMoneyGameSystem"])"),
     R"("cleanupSystems" entry "RemoveMoneyGameSystem": no component of this context has a mark)"},
    {"unknown event kind",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": "", "prefix": "is",
                 "event": "sometimes"})"),
     R"(component 0 "Taken": unknown event kind "sometimes" (self or any))"},
    {"bad namespace",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": "Core..Bad",
                 "prefix": "is"})"),
     R"(component 0 "Taken": bad namespace "Core..Bad")"},
    {"accessor clash",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": "", "prefix": "is"},
                {"name": "IsTaken", "record": "IsTakenComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "bool"}]})"),
     R"(component 1 "IsTaken": its accessor "isTaken" clashes with component "Taken")"},
    {"record type used twice",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": "", "prefix": "is"},
                {"name": "Held", "record": "TakenComponent", "namespace": "", "prefix": "is"})"),
     R"(component 1 "Held": the record type "TakenComponent" is already used by component "Taken")"},
    {"stored flag",
     Context(R"({"name": "Taken", "record": "TakenComponent", "namespace": "", "prefix": "is",
                 "stored": true})"),
     R"(component 0 "Taken": a stored component has one int field)"},
    {"stored text", Context(R"({"name": "Key", "record": "KeyComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "string"}], "stored": true})"),
     R"(component 0 "Key": a stored component has one int field)"},
    {"stored mark not a boolean",
     Context(R"({"name": "Money", "record": "MoneyComponent", "namespace": "",
                 "fields": [{"name": "value", "type": "int"}], "stored": "yes"})"),
     R"(component 0 "Money": "stored" must be true or false)"},
    {"not JSON", "{\"context\": \"Game\", ", "catalogue/game.json: not valid JSON"},
};

TEST(CatalogueCheck, BrokenEntriesAreNamedInTheMessage) {
    for (const auto& c : kBroken) {
        SCOPED_TRACE(c.what);
        try {
            ecsgen::ParseCatalogue({"catalogue/types.json", kTypes},
                                   {{"catalogue/game.json", c.context}});
            ADD_FAILURE() << "accepted";
        } catch (const ecsgen::CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(CatalogueCheck, KindsInTwoContextsMustBeDeclaredAlike) {
    const std::string game = Context(kMoney);
    const std::string ui =
        R"({"context": "Ui", "components": [{"name": "Money", "record": "MoneyComponent",
            "namespace": "Core.PlayerData", "fields": [{"name": "value", "type": "float"}]}]})";
    try {
        ecsgen::ParseCatalogue({"catalogue/types.json", kTypes},
                               {{"catalogue/game.json", game}, {"catalogue/ui.json", ui}});
        FAIL() << "accepted";
    } catch (const ecsgen::CatalogueError& e) {
        EXPECT_NE(
            std::string(e.what()).find(
                R"(catalogue/ui.json: component 0 "Money": declared differently in catalogue/game.json)"),
            std::string::npos)
            << e.what();
    }
}

TEST(CatalogueCheck, BrokenTypesFileIsNamed) {
    const std::string types = R"({"enums": [], "references": [{"name": "Transform"}]})";
    try {
        ecsgen::ParseCatalogue({"catalogue/types.json", types},
                               {{"catalogue/game.json", Context(kMoney)}});
        FAIL() << "accepted";
    } catch (const ecsgen::CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      R"(catalogue/types.json: reference 0: missing key "namespace")"),
                  std::string::npos)
            << e.what();
    }
}

TEST(CatalogueCheck, TheRepositoryCatalogueIsValid) {
    const auto catalogue = rs_test::LoadRepositoryCatalogue();
    ASSERT_EQ(catalogue.contexts.size(), 8u);
    // 123 kinds of its own the 5 the play features and the 1 the level select add after them.
    EXPECT_EQ(catalogue.contexts[3].components.size(), 129u);
    EXPECT_TRUE(catalogue.contexts[3].Find("SceneObjectEnabled")->shared);
}

struct GroupOrderCase {
    const char* file;
    std::vector<std::string> eventSystems;
    std::vector<std::string> cleanupSystems;
};

// The members of every event and cleanup group in running order, which decides the order in
// which listeners hear of a frame's changes and one-frame components go.
const GroupOrderCase kGroupOrders[] = {
    {"advertisement",
     {"AdvertisementServiceInitializedEventSystem", "AdvertisementStateEventSystem"},
     {"RemoveDisableAdvertisementAdvertisementSystem",
      "RemoveBannerPositionOnTopAdvertisementSystem",
      "RemoveBannerPositionOnBottomAdvertisementSystem"}},
    {"analytic",
     {"BeaconServiceInitializedEventSystem"},
     {"DestroyGameLevelStartAnalyticSystem", "DestroyGameLevelFinishAnalyticSystem",
      "DestroyApplicationFocusEventAnalyticSystem", "DestroyApplicationPauseEventAnalyticSystem"}},
    {"audio",
     {},
     {"DestroyRequestStopPlaySoundAudioSystem", "DestroyRequestPlayMainTrackMusicAudioSystem",
      "DestroyRequestPlaySideTrackMusicAudioSystem",
      "DestroyRequestStopPlayMainTrackMusicAudioSystem",
      "DestroyRequestStopPlaySideTrackMusicAudioSystem", "DestroyRequestPlayAmbientAudioSystem",
      "DestroyRequestStopPlayAmbientAudioSystem"}},
    {"game",
     {"AdsActiveStateEventSystem",
      "AdsRewardResultEventSystem",
      "ColliderEventSystem",
      "CompletedEventSystem",
      "GameSceneObjectEnabledEventSystem",
      "JoystickAxisOptionsEventSystem",
      "JoystickBackgroundAnchoredPositionEventSystem",
      "JoystickBackgroundSetActiveEventSystem",
      "JoystickDeadZoneEventSystem",
      "JoystickDirectionEventSystem",
      "JoystickHandleAnchoredPositionEventSystem",
      "JoystickHandleRangeEventSystem",
      "JoystickHandleSetActiveEventSystem",
      "JoystickHorizontalAxisEventSystem",
      "JoystickInputEventSystem",
      "JoystickMoveThresholdEventSystem",
      "JoystickSnapXEventSystem",
      "JoystickSnapYEventSystem",
      "JoystickVerticalAxisEventSystem",
      "PlayerCurrentGameLevelEventSystem",
      "PlayerCurrentScoreEventSystem",
      "PlayerGameLevelCountEventSystem",
      "PlayerGameLevelLoopEventSystem",
      "PlayerGameLevelPlayTimeEventSystem",
      "PlayerGameLevelProgressEventSystem",
      "PlayerMoneyEventSystem",
      "PlayerMoneyRewardEventSystem",
      "PlayerRewardMultiplyEventSystem",
      "PlayerTotalScoreEventSystem",
      "PositionEventSystem",
      "RectEventSystem",
      "RigidbodyEventSystem",
      "RotationEventSystem",
      "ScaleEventSystem",
      "ShapeColorEventSystem",
      "LevelPlayEventSystem",
      "PlayGuideEventSystem"},
     {"RemoveLoadDataGameSystem", "RemoveSaveDataGameSystem", "RemoveLoadingDataFailedGameSystem",
      "RemoveLoadingDatasuccessfulGameSystem", "RemovePlayerMoneyRewardRequestGameSystem",
      "RemoveAdsRewardResultGameSystem"}},
    {"input",
     {"TouchSwipeDirectionEventSystem"},
     {"DestroyButtonOpenStoreInputSystem", "DestroyButtonOpenMainMenuInputSystem",
      "DestroyButtonStartGameInputSystem", "DestroyButtonRestartGameInputSystem",
      "DestroyButtonCompleteGameInputSystem",
      "DestroyButtonGetSimpleStoreRandomItemByMoneyInputSystem",
      "DestroyButtonGetMoneyRewardAtStoreInputSystem",
      "DestroyButtonGetPremiumStoreRandomItemByAdsInputSystem",
      "DestroyButtonGetXRewardCompleteLevelInputSystem",
      "DestroyButtonGetRevivalLevelRewardInputSystem", "DestroyButtonUndoMoveInputSystem",
      "DestroyButtonShowHintInputSystem", "DestroyButtonOpenLevelSelectInputSystem",
      "DestroyButtonPlayLevelInputSystem", "DestroyButtonOpenSettingsInputSystem",
      "DestroyButtonSwitchSoundInputSystem", "DestroyButtonSwitchMusicInputSystem"}},
    {"level", {}, {}},
    {"state",
     {"AnyCompleteLevelEventSystem", "AnyDefeatEventSystem", "AnyGameEventSystem",
      "AnyLoadingEventSystem", "AnyMainMenuEventSystem", "AnyRestartEventSystem",
      "AnyVictoryEventSystem"},
     {"RemoveLoadingStateSystem", "RemoveMainMenuStateSystem", "RemoveGameStateSystem",
      "RemoveVictoryStateSystem", "RemoveDefeatStateSystem", "RemoveRestartStateSystem",
      "RemoveCompleteLevelStateSystem"}},
    {"ui", {"UiSceneObjectEnabledEventSystem"}, {}},
};

TEST(CatalogueCheck, TheRepositoryGroupsListTheirSystemsInRunningOrder) {
    const fs::path dir = CATALOGUE_DIR;
    std::vector<fs::path> files;
    for (const auto& c : kGroupOrders) {
        files.push_back(dir / (std::string(c.file) + ".json"));
    }
    const auto catalogue = ecsgen::LoadCatalogue(dir / "types.json", files);
    ASSERT_EQ(catalogue.contexts.size(), std::size(kGroupOrders));
    for (std::size_t i = 0; i < std::size(kGroupOrders); ++i) {
        SCOPED_TRACE(kGroupOrders[i].file);
        EXPECT_EQ(catalogue.contexts[i].eventSystems, kGroupOrders[i].eventSystems);
        EXPECT_EQ(catalogue.contexts[i].cleanupSystems, kGroupOrders[i].cleanupSystems);
    }
}

// A fresh folder of the test's own, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ecsgen-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the generator program directly (no shell) with stderr sent to a file.
int RunGenerator(const std::vector<std::string>& args, const fs::path& errors) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string program = ECSGEN_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (freopen(errors.c_str(), "w", stderr) == nullptr ||
            freopen("/dev/null", "w", stdout) == nullptr) {
            _exit(126);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CatalogueCheck, GeneratorProgramFailsNamingTheEntry) {
    TempFolder temp;
    const fs::path catalogue = temp.path() / "catalogue";
    fs::create_directory(catalogue);
    WriteText(catalogue / "types.json", kTypes);
    WriteText(catalogue / "game.json",
              Context(R"({"name": "Speed", "record": "SpeedComponent", "namespace": "",
                          "fields": [{"name": "value", "type": "double"}]})"));
    const fs::path errors = temp.path() / "errors.txt";
    const int code =
        RunGenerator({"--out", (temp.path() / "out").string(), "--types",
                      (catalogue / "types.json").string(), (catalogue / "game.json").string()},
                     errors);
    EXPECT_EQ(code, 1);
    EXPECT_NE(ReadText(errors).find(
                  R"(catalogue/game.json: component 0 "Speed": unknown field type "double")"),
              std::string::npos)
        << ReadText(errors);
    EXPECT_FALSE(fs::exists(temp.path() / "out"));
}

TEST(CatalogueCheck, UnchangedFilesAreNotRewritten) {
    TempFolder temp;
    const auto catalogue = ecsgen::ParseCatalogue({"catalogue/types.json", kTypes},
                                                  {{"catalogue/game.json", Context(kMoney)}});
    const auto files = ecsgen::WriteLayer(catalogue);
    const auto first = ecsgen::WriteFiles(files, temp.path(), {});
    EXPECT_EQ(first.written, static_cast<int>(files.size()));
    const auto stamp = fs::last_write_time(temp.path() / "game_entity.h");
    const auto second = ecsgen::WriteFiles(files, temp.path(), {});
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(second.unchanged, static_cast<int>(files.size()));
    EXPECT_EQ(fs::last_write_time(temp.path() / "game_entity.h"), stamp);
    EXPECT_NE(ReadText(temp.path() / "game_entity.h")
                  .find("// Generated by ecsgen from catalogue/game.json. Do not edit."),
              std::string::npos);
}

}  // namespace
