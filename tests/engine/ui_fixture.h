#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pointer.h"

// A button that writes what it hears into a shared journal ("Start down", "Start up"), or
// throws when told to.
class JournalButton final : public engine::Behaviour, public engine::IPointerHandler {
public:
    std::vector<std::string>* journal = nullptr;
    bool throws = false;

    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }

protected:
    void OnDestroy() override { engine::UiButtonRegistry::Unregister(this); }

private:
    void Note(const char* what) {
        if (throws) {
            throw std::runtime_error("reaction failed");
        }
        if (journal != nullptr) {
            journal->push_back(sceneObject().name() + " " + what);
        }
    }
};

// A 720 x 1280 screen with one canvas at scale 1 in `scene`, and helpers to place rectangles on
// it by their corner and size.
class UiScene {
public:
    explicit UiScene(engine::Scene& s) : scene(s) {
        engine::Screen::SetSize(720, 1280);
        engine::SceneObject& root = scene.CreateObject("Canvas");
        root.AddBehaviour<engine::RectTransform>();
        canvas = &root.AddBehaviour<engine::Canvas>();
        canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    }
    ~UiScene() { engine::UiButtonRegistry::Clear(); }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    // A rectangle with its lower-left corner at (x, y) of its parent (the canvas by default).
    engine::RectTransform& Rect(const char* name, float x, float y, float w, float h,
                                engine::Transform* parent = nullptr) {
        engine::SceneObject& o =
            scene.CreateObject(name, parent != nullptr ? parent : &canvas->transform());
        auto& rt = o.AddBehaviour<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return rt;
    }
    engine::Image& Panel(const char* name, float x, float y, float w, float h,
                         engine::Transform* parent = nullptr) {
        return Rect(name, x, y, w, h, parent).sceneObject().AddBehaviour<engine::Image>();
    }
    JournalButton& Button(const char* name, float x, float y, float w, float h,
                          engine::Transform* parent = nullptr) {
        auto& b = Rect(name, x, y, w, h, parent).sceneObject().AddBehaviour<JournalButton>();
        b.journal = &journal;
        engine::UiButtonRegistry::Register(name, &b);
        return b;
    }

    engine::Scene& scene;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> journal;
};
