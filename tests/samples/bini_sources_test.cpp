#include "bini_encoder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The sample's binary INI files are built from text sources by the sample-bini target; a source
// edited without re-encoding (or the reverse) would let the two drift apart unnoticed.
TEST(BiniSources, EveryEncodedSampleFileMatchesItsSource)
{
    const fs::path samples = fs::path(sampleInstall()).parent_path();
    const fs::path sources = samples / "bini-sources";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), sources);
        SCOPED_TRACE(relative.string());
        const fs::path encoded = samples / "Meridian" / relative;
        ASSERT_TRUE(fs::exists(encoded)) << "no encoded file at " << encoded;
        EXPECT_TRUE(encodeBini(readFile(entry.path().string())) == readFile(encoded.string()))
            << "re-encode it with the sample-bini target";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
