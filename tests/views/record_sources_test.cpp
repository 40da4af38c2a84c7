#include "views/record_sources.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each section as "File.ini:line: first line of its text" (the header), for comparing in order.
std::vector<std::string> outline(const std::vector<SourceSection>& sections)
{
    std::vector<std::string> out;
    for (const SourceSection& section : sections)
        out.push_back(section.file.substr(section.file.find_last_of('/') + 1) + ":" + std::to_string(section.line) +
                      ": " + section.text.substr(0, section.text.find('\n')));
    return out;
}

TEST(RecordSources, ARecordComesWithTheSectionsItIsMadeOf)
{
    struct Case {
        ListId list;
        const char* key;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        // A gun, its [Good], then its munition, defined after it.
        {ListId::Guns, "mx_pulse_gun_01", {"Weapon_Equip.ini:34: [Gun]", "Goods.ini:49: [Good]", "Weapon_Equip.ini:89: [Munition]"}},
        // A launcher: its munition, that munition's motor and explosion.
        {ListId::Missiles, "mx_missile_launcher", {"Weapon_Equip.ini:123: [Gun]", "Goods.ini:73: [Good]", "Weapon_Equip.ini:104: [Munition]", "Weapon_Equip.ini:4: [Motor]", "Weapon_Equip.ini:10: [Explosion]"}},
        // A base: its [Base], its objects in its system's file, its three markets, its mbases entry.
        {ListId::Bases, "MX01_01_Base", {"Universe.ini:", "mx01.ini:18: [Object]", "mx01.ini:32: [Object]", "Market_Misc.ini:3: [BaseGood]", "Market_Ships.ini:3: [BaseGood]", "Market_Commodities.ini:3: [BaseGood]", "mBases.ini:3: [MBase]"}},
        // A ship: its [Ship], its hull's [Good], the package of that hull, the market line selling it.
        {ListId::Ships, "mx_sparrow", {"ShipArch.ini:", "Goods.ini:192: [Good]", "Goods.ini:200: [Good]", "Market_Ships.ini:3: [BaseGood]"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = outline(recordSources(sampleInstall(), c.list, c.key));
        ASSERT_EQ(found.size(), c.sections.size()) << c.key << "\n"
                                                   << ::testing::PrintToString(found);
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].rfind(c.sections[i], 0), 0u) << c.key << ": " << found[i];
    }
}

TEST(RecordSources, AShipsMarketEntryKeepsOnlyItsBaseAndItsLine)
{
    const std::vector<SourceSection> found = recordSources(sampleInstall(), ListId::Ships, "mx_kestrel");
    ASSERT_FALSE(found.empty());
    const SourceSection& market = found.back();
    EXPECT_EQ(market.text, "[BaseGood]\nbase = mx01_01_base\n; ...\nMarketGood = mx_kestrel_package, 8, 0.2, 1, 1, 0, 1, 1");
    EXPECT_EQ(market.fileLine(0), 3u);
    EXPECT_EQ(market.fileLine(2), 5u);
    EXPECT_EQ(market.fileLine(3), 6u);
}

} // namespace
