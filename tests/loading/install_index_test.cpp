/*
 * Writes small installs into a temporary folder, runs readInstallIndex over them and checks which
 * ids and nicknames come back, in what order and from which file and line. Each record is
 * flattened to one string by placeOf, so a single vector comparison covers its fields and the
 * order of the files read. The second test starts from an empty folder and passes no sink.
 */
#include "loading/install_index.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Gives, for example, "65540 strid_name [system] Sys01 DATA/Universe/Universe.ini:4". An id whose
// section has no nickname shows two spaces after the bracket, which the expected [gun] entry
// relies on.
std::string placeOf(const IdReference& id)
{
    return std::to_string(id.id) + " " + id.key + " [" + id.section + "] " + id.nickname + " " + id.file + ":" +
           std::to_string(id.line);
}

std::string placeOf(const NicknameDefinition& nickname)
{
    return nickname.nickname + " [" + nickname.section + "] " + nickname.file + ":" + std::to_string(nickname.line);
}

// Files in mixed case, listed twice, missing, with CR LF lines, indented keys, keys in any case,
// ids before the nickname of their section and values with comments.
TEST(InstallIndex, EveryNicknameAndIdOfTheListedFilesAtItsLine)
{
    TempDir install;
    // a.ini is listed twice in different case, but its id is expected once. The file named under
    // solar is never written, and initialworld.ini is listed last on purpose, to show in the order
    // of the results.
    install.write("EXE/Freelancer.ini", "[Freelancer]\ndata path = ..\\data\ninitial_world = initialworld.ini\n"
                                        "[Data]\nuniverse = universe\\universe.ini\nequipment = equipment\\a.ini\n"
                                        "equipment = EQUIPMENT\\A.INI\nsolar = solar\\missing.ini\n"
                                        "groups = initialworld.ini\n");
    install.write("DATA/Universe/Universe.ini", "[System]\r\nnickname = Sys01\r\nfile = systems\\sys01.ini\r\n"
                                                "STRID_NAME = 65540 ; its name\r\n\r\n[Base]\r\n  ids_info = 131072\r\n"
                                                "  Nickname = Sys01_01_Base\r\n  ids_name = 0\r\n");
    install.write("DATA/Universe/SYSTEMS/Sys01.ini", "; objects\n[Object]\nnickname = Sys01_gate\nids_name = 65541\n"
                                                     "[Zone]\nnickname = Zone_Sys01\nids_info = x5\n");
    install.write("DATA/Equipment/A.ini", "[Gun]\nids_name = 65542\n");
    install.write("DATA/InitialWorld.ini", "[Group]\nnickname = fc_one\nids_short_name = 65543\n");

    RecordingSink sink;
    const InstallIndex index = readInstallIndex(install.str(), &sink);
    EXPECT_TRUE(index.mainIniRead);
    std::vector<std::string> ids, nicknames;
    for (const IdReference& id : index.ids)
        ids.push_back(placeOf(id));
    for (const NicknameDefinition& nickname : index.nicknames)
        nicknames.push_back(placeOf(nickname));
    // Listed files come first, in the order universe, equipment, groups; the system file follows
    // after them all. Keys and sections are expected in lower case, nicknames as written and paths
    // as spelled on disk.
    EXPECT_EQ(ids, (std::vector<std::string>{"65540 strid_name [system] Sys01 DATA/Universe/Universe.ini:4",
                                             "131072 ids_info [base] Sys01_01_Base DATA/Universe/Universe.ini:7",
                                             "65542 ids_name [gun]  DATA/Equipment/A.ini:2",
                                             "65543 ids_short_name [group] fc_one DATA/InitialWorld.ini:3",
                                             "65541 ids_name [object] Sys01_gate DATA/Universe/SYSTEMS/Sys01.ini:4"}));
    EXPECT_EQ(nicknames, (std::vector<std::string>{"Sys01 [system] DATA/Universe/Universe.ini:2",
                                                   "Sys01_01_Base [base] DATA/Universe/Universe.ini:8",
                                                   "fc_one [group] DATA/InitialWorld.ini:2",
                                                   "Sys01_gate [object] DATA/Universe/SYSTEMS/Sys01.ini:3",
                                                   "Zone_Sys01 [zone] DATA/Universe/SYSTEMS/Sys01.ini:6"}));
    // Only the file's name is looked for, so the wording of the status may change without breaking
    // the test.
    bool missingSaid = false;
    for (const std::string& status : sink.statuses)
        missingSaid = missingSaid || status.find("missing.ini") != std::string::npos;
    EXPECT_TRUE(missingSaid);
}

TEST(InstallIndex, AFolderWithoutTheGamesFilesGivesNothing)
{
    TempDir folder;
    const InstallIndex index = readInstallIndex(folder.str(), nullptr);
    EXPECT_FALSE(index.mainIniRead);
    EXPECT_TRUE(index.ids.empty());
    EXPECT_TRUE(index.nicknames.empty());
}

} // namespace
