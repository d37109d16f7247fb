#include "src/levels/level_templates.h"

#include "engine/scene/scene_loader.h"
#include "src/gameplay/level_schema.h"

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

}  // namespace Core::GameLevels
