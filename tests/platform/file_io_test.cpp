/*
 * Checks that an atomic write replaces the whole content or leaves the old one, and that no
 * temporary file stays behind. Each test works in a temporary folder, and several list its names
 * afterwards, so that a leftover shows up as an extra entry. The cases with permissions, links and
 * a file size limit are left out on Windows.
 */
#include "platform/file_io.h"
#include "platform/utf8_path.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#ifndef _WIN32
#include "platform/file_size_limit.h"

#include <sys/stat.h>
#endif

using namespace platform;

namespace fs = std::filesystem;

namespace {

// Sorted, because a directory iterator promises no order and the results are compared as whole
// lists.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(pathToUtf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicWrite, ReplacesAnExistingFileUnderAnyName)
{
    TempDir dir;
    for (const char* name : {"key.reg", "ключ Ü.reg"}) {
        const fs::path file = dir.path() / pathFromUtf8(name);
        // The first content is the longer one: a write over it that did not cut the file would
        // leave its tail after "new".
        writeFileAtomically(file, "old content that is longer");
        writeFileAtomically(file, "new");
        EXPECT_EQ(readFile(file), "new") << name;
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"key.reg", "ключ Ü.reg"}));
    // A missing parent folder is an error; it is not created on the way.
    EXPECT_THROW(writeFileAtomically(dir.path() / "missing" / "key.reg", "x"), std::system_error);
}

#ifndef _WIN32
TEST(AtomicWrite, ReplacesContentAndKeepsPermissions)
{
    TempDir dir;
    const std::string file = dir.write("key.reg", "old content that is longer");
    ::chmod(file.c_str(), 0640);
    writeFileAtomically(file, "new");
    EXPECT_EQ(readFile(file), "new");
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"key.reg"});
}

TEST(AtomicWrite, LinkKeepsPointingAtTheReplacedFile)
{
    TempDir dir;
    const std::string real = dir.write("prefix/user.reg", "old");
    fs::create_symlink(real, dir.path() / "link.reg");
    // The write has to go through to the link's target. Renaming a new file onto the link's own
    // name would turn the link into a plain file and leave user.reg old.
    writeFileAtomically(dir.path() / "link.reg", "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.reg"));
    EXPECT_EQ(readFile(real), "new");
}

TEST(AtomicWrite, FailedWriteLeavesOldFileAndNoTemporary)
{
    TempDir dir;
    const std::string file = dir.write("key.reg", "the old key");
    {
        // The limit lives in a block of its own, so it is lifted again before the old content is
        // checked.
        FileSizeLimit limit(4);
        EXPECT_THROW(writeFileAtomically(file, "a new key, longer than four bytes"), std::system_error);
    }
    EXPECT_EQ(readFile(file), "the old key");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"key.reg"});
}
#endif

TEST(AtomicWrite, ThreadsWriteAtTheSameTime)
{
    TempDir dir;
    // Both threads write into one folder, so their temporary names must not clash. The last round
    // has i = 19, hence the endings below.
    auto write = [&](const char* name) {
        for (int i = 0; i < 20; ++i)
            writeFileAtomically(dir.path() / name, name + std::to_string(i));
    };
    std::thread other(write, "other.bin");
    write("main.bin");
    other.join();
    EXPECT_EQ(readFile(dir.path() / "main.bin"), "main.bin19");
    EXPECT_EQ(readFile(dir.path() / "other.bin"), "other.bin19");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"main.bin", "other.bin"}));
}

TEST(AtomicWrite, TemporaryNameIsFreeAndEndsLikeTarget)
{
    TempDir dir;
    const fs::path target = dir.path() / "NewUserKey.reg";
    const fs::path temp = siblingTempName(target);
    EXPECT_EQ(temp.parent_path(), dir.path());
    EXPECT_EQ(temp.extension(), ".reg");
    EXPECT_NE(temp, target);
    EXPECT_FALSE(fs::exists(temp));
}
