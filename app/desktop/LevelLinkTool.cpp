/*
 * Converts a level in the direction the options ask for, a link winning when both a link and a
 * file are given. The game data is loaded first because both directions need it.
 */
#include "app/desktop/LevelLinkTool.h"

#include <exception>

#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"

int LevelLinkTool::Convert(const SessionOptions& options, std::ostream& out, std::ostream& errors) {
    try {
        const std::shared_ptr<const GameData> data = ShippedContent::Load(options.contentFolder);
        if (!options.levelLink.empty()) {
            out << ContentLoader::LevelJson(LevelLink::Open(options.levelLink, *data)) << "\n";
            return 0;
        }
        if (options.levelFile.empty()) {
            errors << "--convert-level needs --level-file FILE or --level-link TEXT\n";
            return 1;
        }
        // The path is split for the folder reader: levels/a.json becomes the folder levels and the
        // name a.json.
        const FolderContentFiles folder(options.levelFile.parent_path());
        const std::string name = options.levelFile.filename().string();
        const std::optional<std::string> text = folder.Read(name);
        // Thrown rather than printed here, so an unreadable file leaves through the same catch as
        // bad content or a bad link.
        if (!text)
            throw ContentError(name, "", folder.WhyUnreadable(name));
        out << LevelLink::Encode(ContentLoader::LoadLevel(*text, *data)) << "\n";
        return 0;
    } catch (const std::exception& error) {
        errors << error.what() << "\n";
        return 1;
    }
}
