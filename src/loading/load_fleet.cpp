#include "loading/tools.h"

#include "grammars/faction_prop_lexer.h"
#include "grammars/loadout_lexer.h"
#include "grammars/npc_ship_lexer.h"
#include "shell/exceptions.h"

// The loadouts come first: the NPC ships name them, and faction_prop.ini names the NPC ships.
bool CTools::loadFleet()
{
    CLoadoutLexer loadouts(store_);
    bool result = parseList(loadouts, loadoutsFiles, "CTools::loadFleet");
    std::string path;
    try {
        CNpcShipLexer npcShips(store_);
        CFactionPropLexer factionProps(store_);
        const std::pair<CLexer*, std::string> files[] = {{&npcShips, dataPath("MISSIONS\\npcships.ini")},
                                                         {&factionProps, dataPath("MISSIONS\\faction_prop.ini")}};
        readAhead({files[0].second}, npcShips.grammar());
        for (const auto& [lexer, filePath] : files) {
            path = filePath;
            // An install without the file has no NPC ships: no failure, though the stamp notes
            // that it was looked for, so that one added later is read.
            if (!paths_.resolve(path)) {
                noteRead(path, std::nullopt, std::nullopt);
                continue;
            }
            if (!lexer->create()) {
                showMessage("Failed to parse " + path);
                result = false;
                continue;
            }
            result = parseFile(*lexer, path, Reset::None) && result;
        }
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadFleet");
        result = false;
    }
    return result;
}
