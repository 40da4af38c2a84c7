// Files the check cannot read as it would like: each is one row, never a crash or a hang.
#include "bini_encoder.h"
#include "check_fixture.h"
#include "checks/install_check.h"
#include "loading/source_sections.h"
#include "support/changed_sample.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The rows whose problem holds text.
std::vector<CheckRow> rowsSaying(const std::vector<CheckRow>& rows, const std::string& text)
{
    std::vector<CheckRow> found;
    for (const CheckRow& row : rows)
        if (row.problem.find(text) != std::string::npos)
            found.push_back(row);
    return found;
}

TEST(BadFiles, AFolderWithoutFreelancerIniIsOneError)
{
    TempDir dir;
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    // ASSERT stops the test here, because the lines below read rows[0], which must exist.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].severity, Severity::Error);
    EXPECT_EQ(rows[0].file, "EXE/freelancer.ini");
    EXPECT_EQ(rows[0].line, 0u);
    EXPECT_TRUE(anyError(rows));
}

TEST(BadFiles, AFileThatCannotBeReadIsAnErrorWhereItIsNamed)
{
    TempDir dir;
    writeFixture(dir);
    // A folder where the goods file should be: found, but not readable as a file.
    fs::remove(dir.path() / "DATA/EQUIPMENT/Goods.ini");
    fs::create_directories(dir.path() / "DATA/EQUIPMENT/Goods.ini");
    // Only rows about reading are looked at, so any others that follow from the lack of goods do
    // not affect this test.
    const std::vector<CheckRow> rows = rowsSaying(checkInstall(dir.str(), nullptr), "cannot be read");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, "EXE/freelancer.ini");
    EXPECT_EQ(rows[0].line, static_cast<uint32_t>(lineHolding(fixtureFiles()[0].text, "goods.ini")));
    EXPECT_EQ(rows[0].problem, "'DATA/EQUIPMENT/Goods.ini' cannot be read");
}

TEST(BadFiles, ACutShortBinaryFileIsOneError)
{
    TempDir dir;
    writeFixture(dir);
    const fs::path weapons = dir.path() / "DATA/EQUIPMENT/Weapon_Equip.ini";
    std::string bini = encodeBini(readFile(weapons));
    bini.resize(bini.size() / 2);
    dir.write("DATA/EQUIPMENT/Weapon_Equip.ini", bini);
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    const std::vector<CheckRow> cut = rowsSaying(rows, "cut short");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].file, "EXE/freelancer.ini");
    EXPECT_EQ(cut[0].line, static_cast<uint32_t>(lineHolding(fixtureFiles()[0].text, "weapon_equip.ini")));
    EXPECT_EQ(cut[0].problem, "'DATA/EQUIPMENT/Weapon_Equip.ini' is a binary INI file cut short or damaged");
}

// A binary system file's rows give the lines of its decoded text, as Show Source shows it.
TEST(BadFiles, ABinaryFileHasTheLinesShowSourceShows)
{
    TempDir dir;
    writeFixture(dir);
    const std::string system = "DATA/UNIVERSE/SYSTEMS/SA01/Sa01.ini";
    // No group defines fc_x, so this one change accounts for the single row expected. It is made
    // in the text before encoding, because the encoded file cannot be edited as text.
    ASSERT_TRUE(replaceInFile(dir.path() / system, "reputation = fc_a", "reputation = fc_x"));
    dir.write(system, encodeBini(readFile(dir.path() / system)));
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    ASSERT_EQ(rows.size(), 1u);
    std::string shown;
    bool binary = false;
    // Reads the file through the path the row itself carries, so the path and the line are checked
    // against the same decoded text.
    ASSERT_EQ(readSourceText(rows[0].path, shown, binary, nullptr), SourceRead::Read);
    EXPECT_TRUE(binary);
    const int line = lineHolding(shown, "reputation = fc_x");
    ASSERT_NE(line, 0) << shown;
    EXPECT_EQ(rows[0].line, static_cast<uint32_t>(line));
    EXPECT_NE(line, lineHolding(fixtureFiles()[5].text, "reputation = fc_x")) << "the test shows nothing: same line";
}

// CR LF line ends count once, and no value keeps the CR.
TEST(BadFiles, CrLfLinesCountAsLines)
{
    TempDir dir;
    writeFixture(dir);
    const std::string system = "DATA/UNIVERSE/SYSTEMS/SA01/Sa01.ini";
    ASSERT_TRUE(replaceInFile(dir.path() / system, "reputation = fc_a", "reputation = fc_x"));
    std::string text = readFile(dir.path() / system);
    const int line = lineHolding(text, "reputation = fc_x");
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    dir.write(system, crlf);
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].line, static_cast<uint32_t>(line));
    // The whole text is compared because a CR kept at the end of the value would appear inside the
    // quotes after fc_x.
    EXPECT_EQ(rows[0].problem, "reputation names 'fc_x', which no [Group] of the factions defines");
}

TEST(BadFiles, ATenMegabyteLineIsOneWarning)
{
    TempDir dir;
    writeFixture(dir);
    const std::string goods = readFile(dir.path() / "DATA/EQUIPMENT/Goods.ini");
    // The long line sits between the file's last entry and a new section, so reading has to go on
    // past it without adding further rows.
    dir.write("DATA/EQUIPMENT/Goods.ini", goods + "; " + std::string(10 << 20, 'x') + "\n[Good]\nnickname = after\n");
    const std::vector<CheckRow> rows = checkInstall(dir.str(), nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].severity, Severity::Warning);
    EXPECT_EQ(rows[0].file, "DATA/EQUIPMENT/Goods.ini");
    EXPECT_EQ(rows[0].line, static_cast<uint32_t>(lineHolding(goods, "addon") + 1));
    // 10 << 20 is 10485760, and the "; " in front adds 2, so the message must give 10485762 bytes.
    EXPECT_NE(rows[0].problem.find(std::to_string((10 << 20) + 2) + " bytes"), std::string::npos) << rows[0].problem;
}

} // namespace
