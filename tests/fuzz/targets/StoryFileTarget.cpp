// A story file: its elements in file order.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "game/content/StoryElement.h"
#include "game/content/StoryElementReader.h"

#include <QVector>

OSTREL_FUZZ_TARGET(story_file)
{
    QVector<StoryElement*> elements;
    StoryElementReader reader(&elements);
    reader.parse(FuzzEnvironment::packFile(data), true, false);
    qDeleteAll(elements);
}
