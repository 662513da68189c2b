#include "engine/platform/FilePrefetch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchDirectory.h"

using stage::FilePrefetch;

// Five pictures, a folder and a link to one of the pictures: the five files are asked for, two a
// step, and nothing more once they all have been.
TEST(FilePrefetch, NamesEveryFileOfTheFolderAFewAStep) {
    ScratchDirectory pack;
    for (const char* name : {"a.png", "b.png", "c.mp3", "d.plist", "e.png"}) pack.write(name, "bytes");
    std::filesystem::create_directory(pack.path() / "sub");
    pack.write("sub/f.png", "bytes");
    std::filesystem::create_symlink(pack.path() / "a.png", pack.path() / "link.png");

    FilePrefetch prefetch(pack.folder());
    EXPECT_FALSE(prefetch.isDone());
    prefetch.step(2);
    EXPECT_EQ(prefetch.advised(), 2u);
    prefetch.step(2);
    EXPECT_FALSE(prefetch.isDone());
    prefetch.step(2);
    EXPECT_TRUE(prefetch.isDone());
    EXPECT_EQ(prefetch.advised(), 5u);
    prefetch.step(2);
    EXPECT_EQ(prefetch.advised(), 5u);
}

// A file gone since the folder was listed is passed over; a folder that cannot be read has
// nothing to ask for.
TEST(FilePrefetch, PassesOverWhatCannotBeOpened) {
    ScratchDirectory pack;
    pack.write("a.png", "bytes");
    pack.write("b.png", "bytes");
    FilePrefetch prefetch(pack.folder());
    std::filesystem::remove(pack.path() / "a.png");
    prefetch.step(5);
    EXPECT_TRUE(prefetch.isDone());
    EXPECT_EQ(prefetch.advised(), 1u);

    FilePrefetch missing(pack / "no-such-folder");
    EXPECT_TRUE(missing.isDone());
    missing.step(5);
    EXPECT_EQ(missing.advised(), 0u);
}
