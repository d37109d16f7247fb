/*
 * Collects the generated files by calling the emitters in a set order: headers common to all
 * contexts, then the files of each context, then those that span contexts again. Nothing is
 * written to disk here; names and texts are returned to the caller.
 */
#include "code_writer.h"

#include <cctype>

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

// Every capital but the first character gets its own underscore, so "GameState" becomes
// "game_state" and "UIRoot" becomes "u_i_root".
std::string FileStem(const std::string& contextName) {
    std::string stem;
    for (size_t i = 0; i < contextName.size(); ++i) {
        const char ch = contextName[i];
        if (std::isupper(static_cast<unsigned char>(ch))) {
            if (i > 0) {
                stem += '_';
            }
            stem += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else {
            stem += ch;
        }
    }
    return stem;
}

std::vector<GeneratedFile> WriteLayer(const Catalogue& catalogue) {
    std::vector<GeneratedFile> files;
    // For emitters that return several files, usually a header and its source; the texts are
    // moved, not copied.
    auto add = [&files](std::vector<GeneratedFile> more) {
        for (auto& f : more) {
            files.push_back(std::move(f));
        }
    };
    files.push_back(FieldTypesHeader(catalogue));
    files.push_back(EnumsHeader(catalogue));
    files.push_back(SharedComponentsHeader(catalogue));
    files.push_back(SharedInterfacesHeader(catalogue));
    files.push_back(AttributesHeader(catalogue));
    files.push_back(FeatureHeader(catalogue));
    for (const auto& ctx : catalogue.contexts) {
        files.push_back(ComponentsHeader(ctx));
        files.push_back(ListenersHeader(ctx));
        add(LookupFiles(ctx));
        add(EntityFiles(ctx));
        add(MatcherFiles(ctx));
        add(ContextFiles(ctx));
        // A context without events gets no event system files at all, rather than empty ones.
        if (HasEvents(ctx)) {
            add(EventSystemFiles(ctx));
        }
        if (HasCleanups(ctx)) {
            add(CleanupSystemFiles(ctx));
        }
    }
    add(ContextsFiles(catalogue));
    add(SavableDataFiles(catalogue));
    files.push_back(EventSystemsUmbrella(catalogue));
    files.push_back(CleanupSystemsUmbrella(catalogue));
    return files;
}

}  // namespace ecsgen
