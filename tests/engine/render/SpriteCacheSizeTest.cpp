// A cache of many thousand sprites loads in time that grows with its files, not with their
// square. A cache of 50,000 sprites (about 3.5 MB of files) loads in a few seconds of processor
// time even in the sanitized build; a search of lists for each sprite, as a filter or a record of
// ids kept in lists makes, takes over 20 s for it in a release build. The bound is processor
// time, which a busy machine does not stretch, and lies far from both.
#include "support/SpriteFixture.h"
#include "support/ThreadCpuClock.h"

namespace {

const int spriteCount = 50000;
// Several times what the sanitized build needs, a fraction of what a quadratic load takes.
const double boundMs = 15000;

// Ids of one length, as a maker numbers them: every comparison of two reads alike far.
QByteArray spriteId(int i)
{
    return "sprite_" + QByteArray::number(i).rightJustified(6, '0');
}

// The cache list file and the sprite file of a cache "many" of count sprites.
QByteArray cacheList(int count)
{
    QByteArray text = "<caches><cache id=\"many\"><file name=\"xml/many.xml\"/>\n";
    for (int i = 0; i < count; ++i)
        text += "<sprite id=\"" + spriteId(i) + "\"/>\n";
    return text + "</cache></caches>\n";
}

QByteArray spriteFile(int count)
{
    QByteArray text = "<sprites>\n";
    for (int i = 0; i < count; ++i)
        text += "<sprite id=\"" + spriteId(i) + "\"><blank/></sprite>\n";
    return text + "</sprites>\n";
}

} // namespace

TEST_F(SpriteTest, ACacheOfFiftyThousandSpritesLoadsInTimeThatGrowsWithItsFiles)
{
    addText("xml/caches.xml", cacheList(spriteCount));
    addText("xml/many.xml", spriteFile(spriteCount));
    mountPack();
    ThreadCpuClock clock;
    SpriteManager::loadCacheListFile("xml/caches.xml", true);
    SpriteManager::loadCache("many");
    const double elapsed = clock.elapsed();
    RecordProperty("load_ms", QString::number(elapsed).toStdString());
    EXPECT_EQ(SpriteManager::getCache("many")->getLoadedSprites().size(), spriteCount);
    EXPECT_LT(elapsed, boundMs);
}
