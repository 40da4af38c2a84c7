/*
 * Asks the command-line program for single strings of the sample install by id, and tells an id
 * without text (status 3) from a word that is no id (status 2).
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

CliRun stringOf(const std::string& id)
{
    return runCli({"--install", sampleInstall(), "--no-cache", "--quiet", "string", id});
}

TEST(StringCommand, PrintsTheTextOfAnId)
{
    const CliRun sparrow = stringOf("65537");
    EXPECT_EQ(sparrow.status, 0) << sparrow.err;
    EXPECT_EQ(sparrow.out, "Sparrow\n");
    // Non-ASCII names come out as UTF-8; leading blanks are dropped.
    EXPECT_EQ(stringOf("65582").out, "Rügen Station\n");
    EXPECT_EQ(stringOf("65583").out, "Cinder Rock Outpost\n");
}

TEST(StringCommand, IdWithoutTextPrintsNothing)
{
    // The highest 32-bit number is still a valid id, just one without text. One more, 4294967296,
    // is refused as no id in the next test.
    for (const char* id : {"5", "0", "65536", "196609", "4294967295"}) {
        const CliRun run = stringOf(id);
        EXPECT_EQ(run.status, 3) << id;
        EXPECT_EQ(run.out, "") << id;
    }
}

TEST(StringCommand, IdMustBeANumber)
{
    for (const char* id : {"x", "-5", "65537x", "4294967296"})
        EXPECT_EQ(stringOf(id).status, 2) << id;
    EXPECT_EQ(runCli({"--install", sampleInstall(), "string"}).status, 2);
}

} // namespace
