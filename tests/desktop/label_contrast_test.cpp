// The labels of the shipped game's buttons, measured in the pictures of a windowed run: each
// label stands out from its button by the contrast that small text needs (4.5:1).
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/behaviour_setup.h"
#include "engine/assets/resources.h"
#include "engine/runtime/screen.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "png_probe.h"
#include "src/ui/ui_button.h"
#include "src/ui/ui_screen.h"
#include "tests/common/temp_dir.h"

namespace {

using rs_test::TempDir;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Relative luminance of an sRGB colour of 0..255 channels.
double Luminance(const PngProbe::Rgb& c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const PngProbe::Rgb& a, const PngProbe::Rgb& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A button's label as the scene lays it out, relative to its screen (screens are authored
// off-centre and moved into place when the game starts).
struct Label {
    std::string button;  // the button's component name
    std::string text;
    std::string screen;  // the screen's object name
    float x0, y0, x1, y1;  // fractions of the picture from the top-left
};

std::vector<Label> ShippedLabels() {
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Screen::SetSize(kWidth, kHeight);
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
    engine::Scene scene(true);
    engine::Scene* previous = &engine::Scene::current();
    engine::Scene::SetCurrent(&scene);
    std::vector<Label> labels;
    if (engine::SceneLoader::Load(scene, "scenes/game.json")) {
        for (const Core::UI::UIButton* button :
             scene.FindObjectsOfType<Core::UI::UIButton>(true)) {
            const auto* screen = button->sceneObject().GetBehaviourInParent<Core::UI::UIScreen>();
            std::vector<engine::Text*> texts;
            button->sceneObject().GetBehavioursInChildren(texts, false);
            if (screen == nullptr || texts.empty()) {
                continue;
            }
            const engine::Rect s = screen->GetBehaviour<engine::RectTransform>()->screenRect();
            // Every line on the button: its label, and a caption or the stars where it has them.
            for (const engine::Text* text : texts) {
                const engine::Rect r = text->GetBehaviour<engine::RectTransform>()->screenRect();
                const float left = r.x - s.x;
                const float bottom = r.y - s.y;
                labels.push_back({button->componentName, text->name() + " " + text->text(),
                                  screen->name(), left / kWidth,
                                  1.0f - (bottom + r.height) / kHeight, (left + r.width) / kWidth,
                                  1.0f - bottom / kHeight});
            }
        }
    }
    engine::Scene::SetCurrent(previous);
    return labels;
}

// The most common colour of a box (its background) and the colour in it that differs from that
// most (the letters), with the share of the box the letters' colour takes.
struct Measure {
    PngProbe::Rgb background{0, 0, 0};
    PngProbe::Rgb letters{0, 0, 0};
    double contrast = 1.0;
    float letterShare = 0.0f;
};

// The middle of the label's box: the button's rounded ends, where the scene shows, stay out.
Measure MeasureBox(const PngProbe& png, const Label& l) {
    const float x0 = l.x0 + 0.15f * (l.x1 - l.x0);
    const float x1 = l.x1 - 0.15f * (l.x1 - l.x0);
    const float y0 = l.y0 + 0.25f * (l.y1 - l.y0);
    const float y1 = l.y1 - 0.25f * (l.y1 - l.y0);
    std::map<int, int> counts;
    std::vector<PngProbe::Rgb> pixels;
    for (float y = y0; y < y1; y += 0.5f / png.height()) {
        for (float x = x0; x < x1; x += 0.5f / png.width()) {
            const PngProbe::Rgb p = png.At(x, y);
            pixels.push_back(p);
            ++counts[(p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8)];
        }
    }
    Measure m;
    const int mode = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                         return a.second < b.second;
                     })->first;
    for (const PngProbe::Rgb& p : pixels) {
        if (((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8)) == mode) {
            m.background = p;
            break;
        }
    }
    for (const PngProbe::Rgb& p : pixels) {
        const double c = Contrast(p, m.background);
        if (c > m.contrast) {
            m.contrast = c;
            m.letters = p;
        }
    }
    int near = 0;
    for (const PngProbe::Rgb& p : pixels) {
        near += PngProbe::Distance(p, m.letters) <= 24 ? 1 : 0;
    }
    m.letterShare = pixels.empty() ? 0.0f : static_cast<float>(near) / pixels.size();
    return m;
}

// Every screen with buttons, pictured in one run: the main menu, the first level in play, its
// victory, the level select (its first level's cell), the settings and the defeat (the
// development key 3).
TEST(ButtonLabels, StandOutFromTheirButtonsOnEveryScreen) {
    const std::vector<Label> labels = ShippedLabels();
    ASSERT_FALSE(labels.empty()) << "no button labels found in the shipped scene";
    TempDir dir;
    TempDir::Write(dir / "play.script",
                   "wait 20\n"
                   "screenshot " + (dir / "Main_Menu.png").string() + "\n"
                   "wait 1\n"
                   "button ButtonStartGame\n"
                   "wait 30\n"
                   "screenshot " + (dir / "Game_Screen.png").string() + "\n"
                   "wait 1\n"
                   "press-on Shape Red(Clone)\n"
                   "wait 3\n"
                   "release-on Finish Red 2\n"
                   "wait 180\n"
                   "screenshot " + (dir / "Victory_Screen.png").string() + "\n"
                   "wait 1\n"
                   "button ButtonCompleteGame\n"
                   "wait 10\n"
                   "button ButtonOpenLevelSelect\n"
                   "wait 20\n"
                   "screenshot " + (dir / "Level_Select_Screen.png").string() + "\n"
                   "wait 1\n"
                   "button ButtonOpenMainMenu\n"
                   "wait 10\n"
                   "button ButtonOpenSettings\n"
                   "wait 20\n"
                   "screenshot " + (dir / "Settings_Screen.png").string() + "\n"
                   "wait 1\n"
                   "button ButtonOpenMainMenu\n"
                   "wait 10\n"
                   "button ButtonStartGame\n"
                   "wait 20\n"
                   "key 3\n"
                   "wait 30\n"
                   "screenshot " + (dir / "Defeat_Screen.png").string() + "\n"
                   "wait 2\n");
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "
        "ALSOFT_DRIVERS=null LP_NUM_THREADS=2 " + std::string(RS_GAME_EXE) +
        " --frames 400 --seed 7 --script '" + (dir / "play.script").string() + "' --prefs " +
        (dir / "prefs.json").string() + " >" + (dir / "log").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempDir::Read(dir / "log");

    std::set<std::string> screensMeasured;
    for (const Label& l : labels) {
        std::string file = l.screen + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        const std::string picture = (dir / file).string();
        PngProbe png(picture);
        if (!png.ok()) {
            continue;  // a screen this run does not show
        }
        SCOPED_TRACE(l.screen + ": " + l.button + " \"" + l.text + "\"");
        const Measure m = MeasureBox(png, l);
        if (m.letterShare < 0.01f) {
            continue;  // the button is not shown in this picture
        }
        screensMeasured.insert(l.screen);
        EXPECT_GE(m.contrast, 4.5) << "letters " << m.letters.r << "," << m.letters.g << ","
                                   << m.letters.b << " on " << m.background.r << ","
                                   << m.background.g << "," << m.background.b;
    }
    EXPECT_EQ(screensMeasured,
              (std::set<std::string>{"Main Menu", "Game Screen", "Victory Screen",
                                     "Level Select Screen", "Settings Screen", "Defeat Screen"}))
        << "a screen's labels were not seen in its picture";
}

}  // namespace
