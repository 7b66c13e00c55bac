// The sample game's pack as the build makes it: it mounts, and its generated images load.
#include "engine/core/Helpers.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

TEST(GamePackTest, MountsAndHoldsTheWindowIcon)
{
    MountedPack pack(gamePackPath());
    ASSERT_TRUE(pack.isMounted()) << qPrintable(gamePackPath());
    std::unique_ptr<QImage> icon(loadImage("icons/ostrel.png", true));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(icon->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon->pixel(32, 32)), 255);
}
