/*
 * Checks how CTools::loadString and loadInfocard turn ids into text: which library and resource an
 * id selects, how the text is shaped, and how a library that cannot be loaded is reported. The
 * fixture points the loader at the fixture install and lists two libraries without opening them; a
 * lookup opens what it needs and keeps it in the list entry. Assigning a new resourceDlls list
 * starts afresh, which also forgets earlier failures.
 */
#include "loading/tools.h"
#include "model/game_data.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

ResourceDll entry(const std::string& name)
{
    ResourceDll dll;
    dll.name = name;
    return dll;
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools.setSink(&sink);
        tools.installDir = ZEDRIN_FIXTURE_INSTALL;
        // Listed lowercased, the second with the blank a comment leaves; the files are in mixed case.
        tools.resourceDlls = {entry("names.dll"), entry("infocards.dll ")};
    }

    // Turns a failed lookup into nullopt, so that "no text" can be compared like a value in the
    // tables below.
    std::optional<std::string> string(uint32_t id)
    {
        std::string out;
        if (!tools.loadString(id, out))
            return std::nullopt;
        return out;
    }

    CGameData store;
    CTools tools{store};
    RecordingSink sink;
};

TEST_F(Resources, IdSelectsLibraryAndString)
{
    // An id is the library's place in the list, counted from 1, times 65536 plus the number inside
    // that library. 65536 + 5 is string 5 of names.dll, and 2 * 65536 + 1 is string 1 of
    // infocards.dll.
    const struct {
        uint32_t id;
        std::optional<std::string> text;
    } cases[] = {
        {65536 + 5, "Fifth string"},
        {65536 + 16, "Second block"},
        {65536 + 65535, "Last string"},
        {2 * 65536 + 1, "Library two, string one"},
        {5, std::nullopt}, // library 0 is none
        {0, std::nullopt},
        {65536, std::nullopt},         // no string 0
        {2 * 65536 + 5, std::nullopt}, // the second library has no string 5
        {3 * 65536 + 5, std::nullopt}, // only two libraries are listed
        {0x7FFF0005, std::nullopt},
        {0x80010005, std::nullopt}, // 2^31 and above are negative ids
        {0xFFFFFFFF, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string(c.id), c.text) << c.id;
    // Ids that lead nowhere are ordinary input and must not raise a message.
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Resources, ANameWithTabsBeforeItsCommentOpensItsLibrary)
{
    tools.resourceDlls = {entry("names.dll\t"), entry("infocards.dll \t\t")};
    EXPECT_EQ(string(65536 + 5), "Fifth string");
    EXPECT_EQ(string(2 * 65536 + 1), "Library two, string one");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Resources, TextRules)
{
    EXPECT_EQ(string(65536 + 6), std::nullopt) << "white space only";
    EXPECT_EQ(string(65536 + 13), std::nullopt) << "empty";
    EXPECT_EQ(string(65536 + 7), "Leading blanks\nand a line feed");
    EXPECT_EQ(string(65536 + 8), "Rügen Station");
    EXPECT_EQ(string(65536 + 9), "Rocket 🚀");
    // The game's buffer holds 2047 characters of the UTF-16 text; a cut pair loses both halves.
    EXPECT_EQ(string(65536 + 10), std::string(2047, 'a'));
    std::string umlauts;
    for (int i = 0; i < 2047; ++i)
        umlauts += "ü";
    // Each ü is one UTF-16 unit but two bytes of UTF-8, so this shows that the limit counts
    // characters: 2047 of them make 4094 bytes.
    EXPECT_EQ(string(65536 + 11), umlauts);
    // One fewer than above: the last place would hold only the first half of a surrogate pair, so
    // the text ends after 2046.
    EXPECT_EQ(string(65536 + 12), std::string(2046, 'a'));
}

TEST_F(Resources, NoLibrariesNoText)
{
    tools.resourceDlls.clear();
    EXPECT_EQ(string(65536 + 5), std::nullopt);
    // 131073 is 2 * 65536 + 1, infocard 1 of the second library.
    EXPECT_EQ(tools.loadInfocard(0, std::vector<uint32_t>{131073}), std::nullopt);
}

TEST_F(Resources, MissingLibraryIsReportedOncePerRun)
{
    TempDir install;
    tools.installDir = install.str();
    // This file exists but is no library, so both listed entries fail, each for a different
    // reason.
    install.write("EXE/NotPe.dll", "MZ but nothing more");
    tools.resourceDlls = {entry("absent.dll"), entry("notpe.dll")};

    EXPECT_EQ(string(65536 + 5), std::nullopt);
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to load resource DLL " + install.str() +
                                                     nativeSeparators("/Exe/absent.dll") + "\nNo such file or directory"});
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(string(65536 + 5), std::nullopt);
    // The second library fails as well, but the run has already had its message, so the count
    // below stays at 1.
    EXPECT_EQ(string(2 * 65536 + 5), std::nullopt);
    EXPECT_EQ(tools.loadInfocard(0, std::vector<uint32_t>{131073}), std::nullopt);
    EXPECT_EQ(sink.messages.size(), 1u);

    // A failed library is not looked for again at every id (a mod's every name), only by the next load.
    std::filesystem::copy_file(std::string(ZEDRIN_FIXTURE_INSTALL) + "/EXE/Names.dll", install.path() / "EXE/Absent.dll");
    // The file is there now, yet the entry still remembers its failure and the lookup stays empty.
    EXPECT_EQ(string(65536 + 5), std::nullopt);
    // New entries carry no remembered failure, so the library is looked for again and found,
    // although its name on disk differs in case.
    tools.resourceDlls = {entry("absent.dll"), entry("notpe.dll")};
    EXPECT_EQ(string(65536 + 5), "Fifth string");
}

TEST_F(Resources, LibraryThatIsNoPeImageIsReported)
{
    TempDir install;
    tools.installDir = install.str();
    install.write("Exe/notpe.dll", "MZ but nothing more");
    tools.resourceDlls = {entry("notpe.dll")};
    EXPECT_EQ(string(65536 + 5), std::nullopt);
    // The file was found, so the reason given is the parser's and not the system's "No such file
    // or directory".
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to load resource DLL " + install.str() +
                                                     nativeSeparators("/Exe/notpe.dll") + "\nThe file is not a Windows library (no PE image)."});
}

TEST_F(Resources, InfocardsConvertTheResourcesOfAllIds)
{
    const std::string plain = "Plain card<BR>";
    auto card = [this](std::vector<uint32_t> ids) { return tools.loadInfocard(0, ids); };
    // Without and with a byte order mark and an XML prolog.
    for (uint32_t id : {131073u, 131074u, 131075u, 131076u})
        EXPECT_EQ(card({id}), plain) << id;
    EXPECT_EQ(card({131077}), "<center>Rügen Station<BR></center>Docks &amp; yards<BR>");
    EXPECT_EQ(card({131078}), "Terminated");
    // An id without a card in front adds no separator, since no card precedes it.
    EXPECT_EQ(card({0, 131073}), plain);
    // Ids without a resource (none, not listed, absent, in a library without infocards) are
    // skipped, the separator after the card before them stays.
    EXPECT_EQ(card({131073, 0, 9 * 65536 + 1, 131079, 65536 + 5}), plain + "<BR>");
    // 0x80020001 has the number of the first infocard in its low part, but as a negative id it
    // selects nothing.
    EXPECT_EQ(card({0, 5, 131079, 0x80020001}), std::nullopt);
    EXPECT_EQ(card({}), std::nullopt);
    EXPECT_TRUE(sink.messages.empty());
}

// No library is open when the threads start, so the first lookups compete to open them.
TEST_F(Resources, LookupsFromSeveralThreadsShareOneLibrary)
{
    std::vector<std::thread> threads;
    // The threads only count mismatches; the comparison is made once, after all of them have been
    // joined.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                std::string out;
                if (!tools.loadString(65536 + 8, out) || out != "Rügen Station")
                    ++wrong;
                // (i + t) % 4 runs through ids 131073 to 131076, which all convert to the same
                // card, and starts each thread at a different one.
                if (tools.loadInfocard(0, std::vector<uint32_t>{uint32_t(131073 + (i + t) % 4)}) != "Plain card<BR>")
                    ++wrong;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    ASSERT_TRUE(tools.resourceDlls[0].module);
    // The pointer must stay the same after one more lookup, which shows that the library is kept
    // and not opened again.
    const CResourceLibrary* first = tools.resourceDlls[0].module.get();
    std::string out;
    EXPECT_TRUE(tools.loadString(65536 + 5, out));
    EXPECT_EQ(tools.resourceDlls[0].module.get(), first);
}

} // namespace
