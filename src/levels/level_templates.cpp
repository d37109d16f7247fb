/*
 * Checks whether a level entry can be turned into a playable level, and puts the reason into
 * `fault` when it cannot. CanBuild takes the template reference from the entry, lets Find load the
 * prefab and get its schema, then tries to read that schema.
 */
#include "src/levels/level_templates.h"

#include <exception>

#include "engine/runtime/log.h"
#include "engine/scene/scene_loader.h"
#include "src/core/configs/game_levels_config.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/level_reading.h"

namespace Core::GameLevels {

const LevelSchema* LevelTemplates::Find(const Services::GameLevelsLoadRule::LevelSchemaRef& ref,
                                        std::string& fault) {
    const engine::SceneObject* root = engine::Prefabs::Load(ref);
    if (root == nullptr) {
        fault = "its template does not load (the log says why)";
        return nullptr;
    }
    const LevelSchema* schema = root->GetBehaviour<LevelSchema>();
    if (schema == nullptr) {
        fault = "the template's root object \"" + root->name() + "\" carries no LevelSchema";
    }
    return schema;
}

std::string LevelTemplates::Describe(const Services::GameLevelsLoadRule::LevelSchemaRef& ref) {
    return "\"" + ref + "\"";
}

bool LevelTemplates::CanBuild(const GameLevel& entry, std::string& fault) {
    const Services::GameLevelsLoadRule::LevelSchemaRef* ref = nullptr;
    // Reading the reference can throw when the entry names no template; that becomes an ordinary
    // refusal with the exception's text as the reason.
    try {
        ref = &entry.LevelSchema();
    } catch (const std::exception& e) {
        fault = e.what();
        return false;
    }
    // The loader's own error goes into the reason, so the level is named in one line.
    const LevelSchema* schema = nullptr;
    {
        engine::LogHold hold;
        schema = Find(*ref, fault);
        // Find's own reason may only point to the log, so a captured load error replaces it.
        if (schema == nullptr && !hold.firstError().empty()) {
            fault = "it does not load: " + hold.firstError();
        } else {
            hold.Release();
        }
    }
    // The reading itself is discarded; only its success counts. A null schema skips ReadLevel and
    // leaves the reason already set.
    LevelReading reading;
    return schema != nullptr && ReadLevel(*schema, reading, fault);
}

}  // namespace Core::GameLevels
