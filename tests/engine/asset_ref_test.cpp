/*
 * Checks that a behaviour's asset fields are filled from paths in scene data, that one file gives
 * one shared asset, and that a path that cannot be loaded fails the whole scene load with a
 * precise message. The fixture registers a small text loader and a behaviour with asset fields,
 * then writes sample files into a temporary folder used as the assets root. Tests hand behaviour
 * JSON to the fixture, which wraps it in a one-object scene, and then look at the scene, the
 * captured log or the count of loader runs.
 */
#include "engine/assets/asset_ref.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"

namespace {

// A kind of asset of the test's own: a text file whose first line is its word.
struct Note {
    std::string word;
};

// Counts refused loads too, because the loader raises it before looking at the text.
int g_noteLoads = 0;

void RegisterNotes() {
    // A loader fails by filling error and returning null. That text ends up after "cannot be
    // loaded: " in the scene's message, as the NoteTheLoaderRefuses case expects.
    engine::Resources::RegisterLoader<Note>(
        "note", [](const std::string& path, std::string& error) -> std::shared_ptr<const Note> {
            ++g_noteLoads;
            const auto text = engine::Resources::LoadText(path);
            if (!text || text->empty()) {
                error = "the note is empty";
                return nullptr;
            }
            // "hello\nworld\n" has its first newline at 5, so the word is "hello". Without a
            // newline find gives npos and the whole text is taken.
            return std::make_shared<Note>(Note{text->substr(0, text->find('\n'))});
        });
}

class Reader : public engine::Behaviour {
public:
    // Two fields of the same type let a single behaviour name the same file twice.
    engine::AssetRef<Note> note;
    engine::AssetRef<Note> again;
    engine::AssetRef<engine::SceneObject> prefab;
    engine::AssetRef<engine::Material> material;
};

class AssetRefTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so assets has its folder by the
    // time SetRoot needs the path.
    AssetRefTest() {
        RegisterNotes();
        g_noteLoads = 0;
        engine::BehaviourRegistry::instance()
            .Register<Reader>("AssetReader")
            .Field("note", &Reader::note)
            .Field("again", &Reader::again)
            .Field("prefab", &Reader::prefab)
            .Field("material", &Reader::material);
        engine::Resources::SetRoot(assets.path());
        rs_test::TempDir::Write(assets / "notes/hello.txt", "hello\nworld\n");
        rs_test::TempDir::Write(assets / "notes/empty.txt", "");
        rs_test::TempDir::Write(assets / "prefabs/box.json", R"({"objects": [{"name": "Box"}]})");
        rs_test::TempDir::Write(assets / "materials/red.json",
                                R"({"type": "Material", "color": [1, 0, 0]})");
    }

    // The behaviour text is spliced in unescaped, so it must be one complete JSON object. The last
    // argument is the scene name that failure messages begin with.
    bool Load(const std::string& behaviour) {
        return engine::SceneLoader::LoadData(
            scene,
            nlohmann::json::parse(R"({"objects": [{"name": "holder", "behaviours": [)" +
                                  behaviour + "]}]}"),
            "scenes/assets.json");
    }

    // Members are destroyed in reverse order, so the scene goes first, while the files and the log
    // capture still exist.
    rs_test::LogCapture log;
    rs_test::TempDir assets;
    engine::Scene scene;
};

TEST_F(AssetRefTest, FieldsLoadTheirAssetsOncePerFile) {
    // A field accepts either a bare path or an object with an "asset" key; note and again use one
    // form each for the same file.
    ASSERT_TRUE(Load(R"({"type": "AssetReader", "note": "notes/hello.txt",
                         "again": {"asset": "notes/hello.txt"}, "prefab": "prefabs/box.json",
                         "material": "materials/red.json"})"))
        << log.Text();
    const Reader* reader = scene.object(0).GetBehaviour<Reader>();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->note);
    EXPECT_EQ(reader->note->word, "hello");
    EXPECT_EQ(reader->again.get(), reader->note.get()) << "one file, one asset";
    EXPECT_EQ(g_noteLoads, 1);
    ASSERT_TRUE(reader->prefab);
    EXPECT_EQ(reader->prefab->name(), "Box");
    EXPECT_EQ(reader->prefab.get(), engine::Prefabs::Load("prefabs/box.json"))
        << "prefabs are the Prefabs templates";
    ASSERT_TRUE(reader->material);
    EXPECT_FLOAT_EQ(reader->material->color.g, 0.0f);
    // A copy shares the asset.
    const engine::SceneObject& copy = scene.Instantiate(scene.object(0));
    EXPECT_EQ(copy.GetBehaviour<Reader>()->note.get(), reader->note.get());
}

struct MissingCase {
    const char* name;
    // Both field and value are pasted into JSON, so a string value carries its own quotes while
    // the 3 of NotAPath has none.
    const char* field;
    const char* value;
    const char* message;  // after 'field "F": '
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class AssetRefFails : public AssetRefTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AssetRefFails, TheLoadFailsNamingFileObjectBehaviourFieldAndAsset) {
    EXPECT_FALSE(Load(std::string(R"({"type": "AssetReader", ")") + GetParam().field +
                      "\": " + GetParam().value + "}"));
    // One bad field leaves no object behind, not even the holder it belongs to.
    EXPECT_EQ(scene.objectCount(), 0);
    const std::string expected = std::string("scenes/assets.json: object \"holder\", behaviour "
                                             "AssetReader: field \"") +
                                 GetParam().field + "\": " + GetParam().message;
    // This is a substring match, so a case may give just the start of a message, as
    // PathOutsideTheAssets does by stopping at the colon.
    EXPECT_TRUE(log.Contains(expected)) << "wanted: " << expected << "\ngot:\n" << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetRefFails,
    ::testing::Values(
        MissingCase{"MissingNote", "note", R"("notes/nope.txt")",
                    "the note \"notes/nope.txt\" cannot be loaded: there is no such file in the "
                    "assets folder"},
        MissingCase{"NoteTheLoaderRefuses", "note", R"("notes/empty.txt")",
                    "the note \"notes/empty.txt\" cannot be loaded: the note is empty"},
        MissingCase{"MissingPrefab", "prefab", R"({"asset": "prefabs/gone.json"})",
                    "the prefab \"prefabs/gone.json\" cannot be loaded: there is no such file"},
        MissingCase{"PathOutsideTheAssets", "material", R"("../red.json")",
                    "the material \"../red.json\" cannot be loaded:"},
        MissingCase{"NotAPath", "note", "3", "expected the path of a note"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(AssetRefTest, AFailureIsNotKeptSoAMendedFileLoads) {
    std::string error;
    // The fixture does not write this file, so the first load fails. Had that failure been cached,
    // the second load would return null as well.
    EXPECT_EQ(engine::Resources::Load<Note>("notes/later.txt", error), nullptr);
    rs_test::TempDir::Write(assets / "notes/later.txt", "later\n");
    const auto note = engine::Resources::Load<Note>("notes/later.txt", error);
    ASSERT_NE(note, nullptr) << error;
    EXPECT_EQ(note->word, "later");
}

}  // namespace
