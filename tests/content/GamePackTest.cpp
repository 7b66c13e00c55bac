// The sample game's pack as the build makes it: it mounts, and the window icon that the icon
// generator draws lies beside it, where the program reads it, and not in the pack.
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <physfs.h>

TEST(GamePackTest, MountsWithTheWindowIconBesideIt)
{
    MountedPack pack(gamePackPath());
    ASSERT_TRUE(pack.isMounted()) << qPrintable(gamePackPath());
    EXPECT_FALSE(PHYSFS_exists("icons/ostrel.png"));
    const QImage icon(QFileInfo(gamePackPath()).path() + "/icons/ostrel.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(32, 32)), 255);
}
