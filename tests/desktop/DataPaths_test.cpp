#include "desktop/DataPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

TEST(DataPaths, WritableFolderFollowsXdgThenHome) {
    EXPECT_EQ(defaultWritableDir("/data", "/home/kid"), "/data/velvetlantern");
    EXPECT_EQ(defaultWritableDir("", "/home/kid"), "/home/kid/.local/share/velvetlantern");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(defaultWritableDir("relative/dir", "/home/kid"), "/home/kid/.local/share/velvetlantern");
    EXPECT_EQ(fs::path(defaultWritableDir("", "")).filename(), "velvetlantern");
}

TEST(DataPaths, AssetFolderIsTheFirstThatApplies) {
    ScratchDirectory root;
    fs::create_directories(root / "pack");
    fs::create_directories(root / "bin");
    fs::create_directories(root / "assets");
    const std::string pack = root / "pack";
    const std::string bin = root / "bin";
    const std::string gone = root / "gone";

    EXPECT_EQ(resolveAssetDir({"/given", "/env", pack, bin}), "/given");
    EXPECT_EQ(resolveAssetDir({"", "/env", pack, bin}), "/env");
    EXPECT_EQ(resolveAssetDir({"", "", pack, bin}), pack);
    // Without the built pack (an installed copy): one folder up from the program...
    EXPECT_EQ(resolveAssetDir({"", "", gone, bin}), root / "assets");
    // ...unless the program has the assets right beside it.
    fs::create_directories(root / "bin/assets");
    EXPECT_EQ(resolveAssetDir({"", "", gone, bin}), root / "bin/assets");
    EXPECT_EQ(resolveAssetDir({"", "", gone, "/nonexistent-vl/bin"}), "");
}

}  // namespace
