/*
 * Runs the scanner for freelancer.ini over texts in memory and checks the data path, the file
 * lists and the DLL entries it collects. The tests go through scan, which hands the scanner
 * pointers to the lists of a Result, lexes one text and returns that Result. Besides the values,
 * scan checks that the text is unchanged afterwards, because the scanner writes into the buffer
 * while it works. Further tests cover line endings, section and key matching, comments and empty
 * values.
 */
#include "grammars/freelancer_ini_lexer.h"
#include "loading/file_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Result {
    std::string dataPath;
    std::vector<std::string> groups, universe, ships, equipment, goods, weaponModDb, markets, loadouts;
    std::vector<ResourceDll> dlls;
};

// Takes the text by value because the scanner needs a buffer it may write to, which a literal is
// not. The checks in here are EXPECT and not ASSERT, since GoogleTest's fatal assertions work just
// in functions returning void.
Result scan(std::string text)
{
    Result r;
    // The targets are bare pointers into r, so r has to outlive the lexing.
    CFreelancerIniLexer::Targets t;
    t.groups = &r.groups;
    t.universe = &r.universe;
    t.ships = &r.ships;
    t.equipment = &r.equipment;
    t.goods = &r.goods;
    t.weaponModDb = &r.weaponModDb;
    t.markets = &r.markets;
    t.loadouts = &r.loadouts;
    t.dlls = &r.dlls;
    CFreelancerIniLexer lexer(t);
    EXPECT_TRUE(lexer.create());
    // Copied before attach, as the scanner works on text itself and there would be nothing left to
    // compare with.
    const std::string original = text;
    lexer.attach(text);
    EXPECT_EQ(lexer.lex(), 0);
    EXPECT_EQ(text, original); // tokens are terminated in place and restored
    // The data path has no target pointer; it is fetched from the scanner after lexing.
    r.dataPath = lexer.dataPath();
    return r;
}

// The loader hands the scanner the file as read; it must see what a text-mode read would give.
TEST(FreelancerIni, CrLfFilesReadAsTheirTextModeForm)
{
    const char* const files[] = {
        "[Freelancer]\r\ndata path = ..\\DATA   ; c\r\n[Resources]\r\nDLL = a.dll ;x\r\ndll = b.dll\r\n"
        "dll = \r\n[Data]\r\ngroups = g.ini\r\nuniverse = \r\n  ships = s.ini \t\r\n; comment\r\n\r\n"
        "equipment = e.ini\r\n",
        // Lone CRs stay, at the end of a value and at the end of the file.
        "[Data]\r\ngoods = a\rb.ini\r\nweaponmoddb = w.ini\r",
        "[Resources]\r\ndll = c.dll\r",
        "[Freelancer]\r\ndata path =\r\n[Data]\r\nequipment=e.ini\r\n",
    };
    // Scans each text twice, once as it stands and once after toTextMode, and expects the same
    // result. Passing file makes a failure show which text it was.
    for (const char* file : files) {
        std::string textMode = file;
        toTextMode(textMode);
        const Result raw = scan(file);
        const Result expected = scan(textMode);
        EXPECT_EQ(raw.dataPath, expected.dataPath) << file;
        EXPECT_EQ(raw.groups, expected.groups) << file;
        EXPECT_EQ(raw.universe, expected.universe) << file;
        EXPECT_EQ(raw.ships, expected.ships) << file;
        EXPECT_EQ(raw.equipment, expected.equipment) << file;
        EXPECT_EQ(raw.goods, expected.goods) << file;
        EXPECT_EQ(raw.weaponModDb, expected.weaponModDb) << file;
        EXPECT_EQ(raw.markets, expected.markets) << file;
        // Ends the test on unequal sizes, because the loop below indexes both lists by the size of
        // the first.
        ASSERT_EQ(raw.dlls.size(), expected.dlls.size()) << file;
        for (std::size_t i = 0; i < raw.dlls.size(); ++i) {
            EXPECT_EQ(raw.dlls[i].name, expected.dlls[i].name) << file;
            EXPECT_EQ(raw.dlls[i].flags, expected.dlls[i].flags) << file;
        }
    }
    // Equal results could both be empty, so some values are also checked outright. Here the blank,
    // the tab and the CR after s.ini are gone, while the lone CRs below stay.
    EXPECT_EQ(scan(files[0]).ships, std::vector<std::string>{"s.ini"});
    EXPECT_EQ(scan(files[1]).goods, std::vector<std::string>{"a\rb.ini"});
    EXPECT_EQ(scan(files[2]).dlls.at(0).name, "c.dll\r");
    // Text mode drops only the CR right before the LF.
    EXPECT_EQ(scan("[Data]\r\nmarkets = m.ini\r\r\n").markets, std::vector<std::string>{"m.ini\r"});
}

TEST(FreelancerIni, DataPathIsTrimmedAndLowercased)
{
    EXPECT_EQ(scan("[Freelancer]\ndata path = ..\\DATA   ; the data\n").dataPath, "..\\data");
    EXPECT_EQ(scan("[FREELANCER]\nDATA PATH=..\\x").dataPath, "..\\x"); // no final newline
    // An empty value does not clear the path set before it.
    EXPECT_EQ(scan("[Freelancer]\ndata path = ..\\a\ndata path =\n").dataPath, "..\\a");
    EXPECT_EQ(scan("[Other]\ndata path = ..\\a\n").dataPath, "");
    EXPECT_EQ(scan("[Freelancer]\ndata  path = ..\\a\n").dataPath, ""); // one space between the words
}

TEST(FreelancerIni, DllFlagsComeFromTheNameThenTheComment)
{
    // A null name marks a line that must give no entry.
    struct Case {
        const char* line;
        const char* name;
        uint32_t flags;
    } cases[] = {
        {"DLL = MyShipNames.dll", "myshipnames.dll", 4098},
        {"dll = EquipResources.dll", "equipresources.dll", 1},
        {"dll = InfoCards.dll", "infocards.dll", 0},
        {"dll = NameResources.dll", "nameresources.dll", 3},
        {"dll = extra.dll ; ship texts", "extra.dll ", 4098},
        {"dll = misctextinfo2.dll", "misctextinfo2.dll", 0},
        {"dll = offerbriberesources.dll\t;names", "offerbriberesources.dll\t", 3},
        {"dll =    ; nothing", nullptr, 0},
    };
    // The row "extra.dll ; ship texts" shows the second step: the comment supplies the 4098 that
    // MyShipNames.dll gets from its name. The name also keeps the blank or tab before a comment,
    // unlike the data path, which is trimmed.
    for (const Case& c : cases) {
        const Result r = scan(std::string("[Resources]\n") + c.line + "\n");
        if (!c.name) {
            EXPECT_TRUE(r.dlls.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(r.dlls.size(), 1u) << c.line;
        EXPECT_EQ(r.dlls[0].name, c.name) << c.line;
        EXPECT_EQ(r.dlls[0].flags, c.flags) << c.line;
        // Scanning just records the DLL; no module is set at this point.
        EXPECT_EQ(r.dlls[0].module, nullptr);
    }
}

TEST(FreelancerIni, DataListsKeepOrderAndDuplicates)
{
    // The empty equipment line adds nothing, and the same file named twice is listed twice. Under
    // [Freelancer] the goods key does not count; [DATA] then resumes the section in another case
    // and adds to the same lists.
    const Result r = scan("[Data]\n"
                          "groups = initialworld.ini\n"
                          "  ships = SHIPS\\ShipArch.ini  ; indented\n"
                          "equipment = equipment\\a.ini\n"
                          "equipment =\n"
                          "Equipment = equipment\\a.ini\n"
                          "universe = universe\\universe.ini\n"
                          "[Freelancer]\n"
                          "goods = ignored.ini\n"
                          "[DATA]\n"
                          "goods = goods.ini\n"
                          "WeaponModDB = w.ini\n"
                          "markets = m.ini\n"
                          "Loadouts = SHIPS\\Loadouts.ini\n"
                          "x[Data]\n"
                          "markets = still_data.ini\n"
                          "loadouts = solar\\loadouts_utility.ini ; stations\n");
    EXPECT_EQ(r.groups, std::vector<std::string>{"initialworld.ini"});
    EXPECT_EQ(r.ships, std::vector<std::string>{"ships\\shiparch.ini"});
    EXPECT_EQ(r.equipment, (std::vector<std::string>{"equipment\\a.ini", "equipment\\a.ini"}));
    EXPECT_EQ(r.universe, std::vector<std::string>{"universe\\universe.ini"});
    EXPECT_EQ(r.goods, std::vector<std::string>{"goods.ini"});
    EXPECT_EQ(r.weaponModDb, std::vector<std::string>{"w.ini"});
    // Text before a header makes it no header: the [Data] section goes on.
    EXPECT_EQ(r.markets, (std::vector<std::string>{"m.ini", "still_data.ini"}));
    EXPECT_EQ(r.loadouts, (std::vector<std::string>{"ships\\loadouts.ini", "solar\\loadouts_utility.ini"}));
}

TEST(FreelancerIni, CommentsAndUnknownLinesAreSkipped)
{
    // The comment in the third line begins before the equals sign, so a.ini is not a value. In the
    // fourth, other words precede the key, so b.ini is not read either. That leaves c.ini.
    const Result r = scan(";[Data]\n"
                          "[Data] ; a section\n"
                          "ships ; = a.ini\n"
                          "junk line ships = b.ini\n"
                          "\t\n"
                          "ships = c.ini ; after\n"
                          "[Resources]\n"
                          "   dll = indented.dll\n");
    EXPECT_EQ(r.ships, std::vector<std::string>{"c.ini"});
    // Indented keys are read as the game reads them.
    ASSERT_EQ(r.dlls.size(), 1u);
    EXPECT_EQ(r.dlls[0].name, "indented.dll");
}

TEST(FreelancerIni, BinaryCommentLineComesFirst)
{
    // The path in the leading comment contains a file name ending in .ini and must leave no trace;
    // the section right after it is read as usual.
    const Result r = scan(";/games/fl/EXE/freelancer.ini\n[Data]\nships = s.ini\n\n");
    EXPECT_EQ(r.ships, std::vector<std::string>{"s.ini"});
}

} // namespace
