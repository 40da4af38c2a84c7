#include "cli/commands.h"
#include "views/table_output.h"

#include "loading/tools.h"
#include "model/game_data.h"

#include <map>
#include <string>

int runCheck(const CGameData& store, const CTools& tools, const CliOptions& options, std::ostream& out)
{
    // One row per definition of each nickname defined twice, nicknames in the order of their
    // first clash, definitions in load order.
    ListTable table;
    table.columns = {"Nickname", "Kind", "File"};
    std::map<std::string, std::size_t> groupOf;
    std::vector<std::vector<std::vector<std::string>>> groups;
    for (const NicknameClash& clash : store.clashes) {
        const std::string nickname = clash.nickname;
        const auto [at, isNew] = groupOf.try_emplace(nickname, groups.size());
        if (isNew)
            groups.push_back({{nickname, clash.earlierKind, tools.readPath(clash.earlierFile)}});
        groups[at->second].push_back({nickname, clash.laterKind, tools.readPath(clash.laterFile)});
    }
    for (auto& group : groups)
        for (auto& row : group)
            table.rows.push_back(std::move(row));
    writeTable(out, "check", table, options.format);
    return store.clashes.empty() ? ExitOk : ExitLoadFailed;
}
