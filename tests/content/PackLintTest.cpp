// Content rules checked on the sample game's pack "done.yay", so that new content cannot break
// them unnoticed: every file a list names is in the pack; every string id the content names is
// in the English string table; every sprite a scene names lies in a sprite cache that is loaded
// while the scene is played, and every sprite of the game's dialogs in a cache loaded with them;
// level objects lie inside background layers or popups, and popups are not inside background
// layers; scenes have their particle layer, and what their objects name (popups, exit levels,
// use items, categories) exists; the level's dialogs have their buttons, and the map a marker of
// each kind for every level; the menu and story screens' sprites lie in the caches loaded with
// them, and every story screen has its resources and a story element that leads on from it;
// every sprite a scene shows has its pictures, and every scene hides at least 12 items, none
// covered more than half and most of them at least a quarter, none much brighter than the clutter
// around it, among at least 40 pictures of clutter, with nothing standing on what can go away
// and its doors and popup items in view. Lists and caches are read with the game's own readers,
// so that a correct file is read without a word; what the game's loaders say of the pack is
// checked by PackLoadLintTest (tests/content/mage).
#include "support/ContentDatabase.h"
#include "support/MountedPack.h"
#include "support/PackFiles.h"
#include "support/PackBuilder.h"

#include "engine/core/FileListHandler.h"
#include "engine/core/NamedTable.h"
#include "engine/core/XmlHandler.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetDefinitionVisitor.h"
#include "engine/gui/WidgetDefinitionWalker.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteCacheXmlHandler.h"
#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelEntry.h"
#include "game/content/ScriptInfo.h"
#include "game/content/StoryElement.h"
#include "game/content/UseItemInfo.h"
#include "game/content/World.h"
#include "game/content/WorldIds.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <QHash>
#include <QImage>
#include <QSet>
#include <algorithm>

namespace {

// Collects, at any depth, the values of one attribute of the elements of one name, each with
// the `id` of the element of another name that encloses it (empty when none).
class AttributeCollector : public XmlHandler
{
public:
    AttributeCollector(const QString& element, const QString& attribute,
                       const QString& group = QString())
        : element(element), attribute(attribute), group(group)
    {
    }

    bool startElement(const QString&, const QString&, const QString& qName,
                      const QXmlAttributes& attrs) override
    {
        if (qName == group)
            groupId = attrs.value("id");
        if (qName == element && !attrs.value(attribute).isEmpty())
            values.append({groupId, attrs.value(attribute)});
        return true;
    }

    // Reads the file from the pack; false when it is missing or malformed.
    bool read(const QString& file) { return parse(file, true, false); }

    QList<QPair<QString, QString>> values;

private:
    QString element;
    QString attribute;
    QString group;
    QString groupId;
};

// The values collected from one file, without their groups.
QStringList collect(const QString& file, const QString& element, const QString& attribute)
{
    AttributeCollector collector(element, attribute);
    EXPECT_TRUE(collector.read(file)) << qPrintable(file);
    QStringList values;
    for (const auto& value : collector.values)
        values << value.second;
    return values;
}

QStringList listedFiles(const QString& listFile)
{
    FileListHandler list;
    EXPECT_TRUE(list.parse(listFile, true, false)) << qPrintable(listFile);
    return QStringList(list.files().begin(), list.files().end());
}

// What a sprite cache holds: the sprite files it reads and the sprite ids it keeps.
struct CacheContents
{
    QStringList files;
    QSet<QString> sprites;
};

// Every sprite cache of the cache lists that "xml/sprite_caches.xml" names, by id, read with the
// game's own reader of cache lists.
QHash<QString, CacheContents> spriteCaches()
{
    NamedTable<SpriteCache> caches;
    for (const QString& cacheList : listedFiles("xml/sprite_caches.xml")) {
        SpriteCacheXmlHandler reader(&caches);
        EXPECT_TRUE(reader.parse(cacheList, true, false)) << qPrintable(cacheList);
    }
    QHash<QString, CacheContents> contents;
    for (const QString& id : caches.names()) {
        const SpriteCache* cache = caches.value(id);
        const QStringList sprites = cache->getSpriteIds();
        contents.insert(id, {cache->getFiles(), QSet<QString>(sprites.begin(), sprites.end())});
    }
    return contents;
}

// The sprite files of every cache, each once, in the order the caches name them.
QStringList spriteFiles()
{
    QStringList files;
    for (const CacheContents& cache : spriteCaches())
        for (const QString& file : cache.files)
            if (!files.contains(file))
                files << file;
    return files;
}

// Remembers the definitions of a scene's tree, each with the ids of the definitions above it.
class SceneCollector : public WidgetDefinitionVisitor
{
public:
    void visit(const WidgetDefinition* definition, int depth) override
    {
        while (path.size() > depth)
            path.removeLast();
        nodes.append({definition, path});
        path.append(definition->getId());
    }

    QList<QPair<const WidgetDefinition*, QStringList>> nodes;

private:
    QStringList path;
};

QList<QPair<const WidgetDefinition*, QStringList>> sceneTree(const QString& rootId)
{
    SceneCollector collector;
    WidgetDefinitionWalker(&collector).walk(GUIManager::getDefinition(rootId));
    return collector.nodes;
}

const QStringList levelObjectTypes = {"Door", "Item", "TakeItem", "PlaceItem", "PopupItem",
                                      "Blank", "Difference", "Barrel"};

// Every level of every world, in the worlds' order: each scene the pack holds is checked, however
// many it holds.
QStringList everyLevel()
{
    QStringList levels;
    for (const QString& worldId : GameData::worldIds())
        levels << GameData::world(worldId)->levelIds();
    return levels;
}

class PackLintTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pack.isMounted()) << qPrintable(gamePackPath()); }

    // The scenes with the dialogs their scripts show, each scene once.
    static QHash<QString, QStringList> scenesWithDialogs()
    {
        QHash<QString, QStringList> roots;
        for (const QString& levelId : everyLevel())
            roots[levelId] << GameData::level(levelId)->widgetId();
        for (const QString& id : GameData::scriptInfos()) {
            const ScriptInfo* info = GameData::scriptInfo(id);
            for (const ScriptResult& result : info->getResults()) {
                if (result.type == RESULT_SHOW_DIALOG)
                    roots[info->getLevelId()] << result.id;
            }
        }
        return roots;
    }

    // The sprite ids of every cache of the cache lists, by cache id.
    static QHash<QString, QSet<QString>> spritesOfCaches()
    {
        QHash<QString, QSet<QString>> sprites;
        const QHash<QString, CacheContents> caches = spriteCaches();
        for (auto cache = caches.begin(); cache != caches.end(); ++cache)
            sprites.insert(cache.key(), cache.value().sprites);
        return sprites;
    }

    // The image files of every sprite that a sprite file of the cache lists defines, by sprite id.
    static QHash<QString, QStringList> imagesOfSprites()
    {
        QHash<QString, QStringList> images;
        for (const QString& spriteFile : spriteFiles()) {
            AttributeCollector files("image", "file_name", "sprite");
            EXPECT_TRUE(files.read(spriteFile)) << qPrintable(spriteFile);
            for (const auto& file : files.values)
                images[file.first] << file.second;
        }
        return images;
    }

    // The sprites of the caches that the game keeps loaded for its whole life.
    static QSet<QString> spritesTheGameKeeps(const QHash<QString, QSet<QString>>& caches)
    {
        QSet<QString> loaded;
        for (const char* cache : {"common", "gui_use_items", "cursor_sprites"})
            loaded += caches.value(cache);
        return loaded;
    }

    MountedPack pack{gamePackPath()};
    ContentDatabase database;
};

TEST_F(PackLintTest, EveryFileThatAListNamesIsInThePack)
{
    QStringList named;
    for (const char* list : {"xml/levels.xml", "xml/widgets.xml", "xml/sprite_caches.xml",
                             "xml/particles.xml", "xml/font_list.xml",
                             "xml/final_battle_paths.xml"})
        named << listedFiles(list);
    for (const QString& spriteFile : spriteFiles()) {
        named << spriteFile;
        named << collect(spriteFile, "image", "file_name");
        named << collect(spriteFile, "image", "alpha_mask");
    }
    for (const QString& particleFile : listedFiles("xml/particles.xml"))
        named << collect(particleFile, "texture_file", "value");
    named << collect("xml/languages.xml", "language", "file");
    named << collect("xml/sounds.xml", "sound_effect", "file_name");
    named << collect("xml/sounds.xml", "music_stream", "file_name");
    for (const QString& id : GameData::scriptInfos())
        named << GameData::scriptInfo(id)->getScriptFile();
    EXPECT_GT(named.size(), 50);
    for (const QString& file : named)
        EXPECT_TRUE(PHYSFS_exists(file.toUtf8().constData())) << qPrintable(file);
}

TEST_F(PackLintTest, EveryStringIdThatTheContentNamesIsInEnglish)
{
    QString englishFile;
    AttributeCollector languages("language", "file", "language");
    ASSERT_TRUE(languages.read("xml/languages.xml"));
    for (const auto& language : languages.values) {
        if (language.first == "english")
            englishFile = language.second;
    }
    ASSERT_FALSE(englishFile.isEmpty());
    const QSet<QString> english = QSet<QString>::fromList(collect(englishFile, "string", "id"));

    QStringList named;
    for (const QString& levelId : everyLevel())
        named << GameData::level(levelId)->nameStringId() << levelId;
    for (const QString& id : collect("xml/categories.xml", "category", "id")) {
        const ItemCategory* category = GameData::category(id);
        ASSERT_NE(category, nullptr) << qPrintable(id);
        named << category->zeroCount() << category->oneCountActive()
              << category->moreCountActive() << category->oneCountInactive()
              << category->moreCountInactive();
    }
    for (const QString& id : collect("xml/use_items.xml", "use_item", "id")) {
        const UseItemInfo* useItem = GameData::useItem(id);
        ASSERT_NE(useItem, nullptr) << qPrintable(id);
        named << useItem->toolTipString();
    }
    for (const QString& id : GUIManager::getDefinitionIds()) {
        const WidgetDefinition* definition = GUIManager::getDefinition(id);
        if (definition->getType() == "StaticLabel")
            named << definition->getString("string", false, QString());
        if (definition->getType() == "Door")
            named << definition->getString("tool_tip_string_id", false, QString());
    }
    for (const QString& id : named) {
        if (!id.isEmpty()) {
            EXPECT_TRUE(english.contains(id)) << qPrintable(id);
        }
    }
}

TEST_F(PackLintTest, EverySpriteOfASceneLiesInACacheLoadedWithIt)
{
    const QHash<QString, QSet<QString>> caches = spritesOfCaches();
    const QHash<QString, QStringList> scenes = scenesWithDialogs();
    EXPECT_FALSE(scenes.isEmpty());
    for (auto scene = scenes.begin(); scene != scenes.end(); ++scene) {
        const QString& levelId = scene.key();
        // A level adds its own cache and, when it exists, its extra.
        QSet<QString> loaded = spritesTheGameKeeps(caches);
        for (const QString& cache : {levelId, levelId + "_extra"})
            loaded += caches.value(cache);
        for (const QString& root : scene.value()) {
            ASSERT_NE(GUIManager::getDefinition(root), nullptr) << qPrintable(root);
            for (const auto& node : sceneTree(root)) {
                const WidgetDefinition* definition = node.first;
                const QString sprite = definition->getString("sprite", false, QString());
                if (!sprite.isEmpty()) {
                    EXPECT_TRUE(loaded.contains(sprite))
                        << qPrintable(levelId + ": " + definition->getId() + " " + sprite);
                }
                if (definition->getType() == "Barrel") {
                    EXPECT_TRUE(loaded.contains("barrel_buster")) << qPrintable(levelId);
                }
            }
        }
    }
}

// A player sees what a sprite names: every sprite that a scene's widget shows has its images in
// the pack, each a picture that decodes.
TEST_F(PackLintTest, EverySpriteThatASceneShowsHasItsImagesInThePack)
{
    const QHash<QString, QStringList> images = imagesOfSprites();
    int checked = 0;
    for (const QString& worldId : GameData::worldIds()) {
        for (const QString& levelId : GameData::world(worldId)->levelIds()) {
            for (const auto& node : sceneTree(GameData::level(levelId)->widgetId())) {
                const QString sprite = node.first->getString("sprite", false, QString());
                if (sprite.isEmpty())
                    continue;
                ASSERT_TRUE(images.contains(sprite)) << qPrintable(levelId + ": " + sprite);
                for (const QString& file : images.value(sprite)) {
                    EXPECT_FALSE(packImage(file).isNull()) << qPrintable(sprite + ": " + file);
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 150);
}

// A story dialog closes only when a button of its tree is clicked: without one it would stay
// over the scene for good.
TEST_F(PackLintTest, EveryStoryDialogHasAButtonThatClosesIt)
{
    int dialogs = 0;
    for (const QString& id : GameData::scriptInfos()) {
        for (const ScriptResult& result : GameData::scriptInfo(id)->getResults()) {
            if (result.type != RESULT_SHOW_DIALOG)
                continue;
            ++dialogs;
            const auto tree = sceneTree(result.id);
            EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const auto& node) {
                return node.first->getType() == "Button";
            })) << qPrintable(id + ": " + result.id);
        }
    }
    EXPECT_GT(dialogs, 0);
}

// A picture of a scene's background layer: where it lies and what it shows.
struct LayerPicture
{
    QString id;
    QString type;
    QPoint position;
    QImage image;
};

// The share of the opaque pixels of the picture that the opaque pixels of the pictures drawn
// over it cover.
double coveredShare(const LayerPicture& picture, const QList<LayerPicture>& over)
{
    int opaque = 0;
    int covered = 0;
    for (int y = 0; y < picture.image.height(); ++y) {
        for (int x = 0; x < picture.image.width(); ++x) {
            if (qAlpha(picture.image.pixel(x, y)) < 128)
                continue;
            ++opaque;
            const QPoint at = picture.position + QPoint(x, y);
            for (const LayerPicture& front : over) {
                const QPoint inside = at - front.position;
                if (front.image.rect().contains(inside) && qAlpha(front.image.pixel(inside)) >= 128) {
                    ++covered;
                    break;
                }
            }
        }
    }
    return opaque ? double(covered) / opaque : 1.0;
}

// The pictures of the scene's background layers (not of its popups), from back to front.
QList<LayerPicture> layerPictures(const QString& levelId, const QHash<QString, QStringList>& images)
{
    const QStringList popupPrefixes = {levelId + "_background_popup_",
                                       levelId + "_background_difference_"};
    const auto isLayer = [&](const QString& id) {
        return id.startsWith(levelId + "_background_") && !id.startsWith(popupPrefixes[0])
               && !id.startsWith(popupPrefixes[1]);
    };
    QList<LayerPicture> pictures;
    for (const auto& node : sceneTree(levelId)) {
        const WidgetDefinition* definition = node.first;
        const QStringList& above = node.second;
        const QString sprite = definition->getString("sprite", false, QString());
        if (above.isEmpty() || !isLayer(above.last()) || sprite.isEmpty())
            continue;
        EXPECT_FALSE(images.value(sprite).isEmpty()) << qPrintable(definition->getId());
        pictures.append({definition->getId(), definition->getType(),
                         QPoint(definition->getInt("pos_x", false, 0),
                                definition->getInt("pos_y", false, 0)),
                         packImage(images.value(sprite).value(0))});
    }
    return pictures;
}

// Where the picture stands: the middle of its lowest row that is at least half opaque.
QPoint footOf(const LayerPicture& picture)
{
    for (int y = picture.image.height() - 1; y >= 0; --y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < picture.image.width(); ++x) {
            if (qAlpha(picture.image.pixel(x, y)) >= 128) {
                right = x;
                if (left < 0)
                    left = x;
            }
        }
        if (left >= 0)
            return picture.position + QPoint((left + right) / 2, y);
    }
    return picture.position;
}

double luminance(QRgb pixel)
{
    return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
}

// The mean luminance of the opaque pixels of the pictures that lie inside the area.
double meanLuminance(const QList<LayerPicture>& pictures, const QRect& area)
{
    double sum = 0;
    int count = 0;
    for (const LayerPicture& picture : pictures) {
        const QRect inside = area.translated(-picture.position).intersected(picture.image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = picture.image.pixel(x, y);
                if (qAlpha(pixel) >= 128) {
                    sum += luminance(pixel);
                    ++count;
                }
            }
        }
    }
    return count ? sum / count : 0.0;
}

// Each scene is a place full of things: in its background layers at least 40 pictures of clutter
// that are not to be found, and at least 12 hidden items, each from 24 to 90 pixels across; the
// pictures drawn over an item cover at most half of it and no object that takes clicks lies
// over its middle. The items are hidden as the genre hides them: at least two-thirds of them a
// quarter covered or more, and none brighter by more than a fifth than the clutter within 60
// pixels of it, so that none stands out as the brightest thing around.
TEST_F(PackLintTest, EverySceneHidesItsItemsAmongClutter)
{
    const QHash<QString, QStringList> images = imagesOfSprites();
    for (const QString& level : everyLevel()) {
        SCOPED_TRACE(qPrintable(level));
        const QList<LayerPicture> pictures = layerPictures(level, images);
        int items = 0;
        int clutter = 0;
        int partlyCovered = 0;
        int wellCovered = 0;
        QList<LayerPicture> clutterPictures;
        for (const LayerPicture& picture : pictures)
            if (picture.type == "Panel")
                clutterPictures.append(picture);
        for (int i = 0; i < pictures.size(); ++i) {
            const LayerPicture& picture = pictures.at(i);
            if (picture.type == "Panel")
                ++clutter;
            if (picture.type != "Item")
                continue;
            ++items;
            const QSize size = picture.image.size();
            EXPECT_GE(std::max(size.width(), size.height()), 24) << qPrintable(picture.id);
            EXPECT_LE(std::max(size.width(), size.height()), 90) << qPrintable(picture.id);
            const double covered = coveredShare(picture, pictures.mid(i + 1));
            EXPECT_LE(covered, 0.5) << qPrintable(picture.id);
            // Clutter lets clicks through, other objects do not: none lies over the item's middle.
            const QPoint middle = picture.position + picture.image.rect().center();
            for (const LayerPicture& front : pictures.mid(i + 1)) {
                if (front.type != "Panel") {
                    EXPECT_FALSE(QRect(front.position, front.image.size()).contains(middle))
                        << qPrintable(picture.id + " under " + front.id);
                }
            }
            if (covered > 0.05)
                ++partlyCovered;
            if (covered >= 0.25)
                ++wellCovered;
            const QRect item(picture.position, picture.image.size());
            const double around = meanLuminance(clutterPictures, item.adjusted(-60, -60, 60, 60));
            EXPECT_LE(meanLuminance({picture}, item), 1.2 * around) << qPrintable(picture.id);
        }
        EXPECT_GE(items, 12);
        EXPECT_GE(clutter, 40);
        EXPECT_GE(partlyCovered, 3);
        EXPECT_GE(3 * wellCovered, 2 * items) << wellCovered << " of " << items;
    }
}

// Nothing stands on what can go away: no picture drawn in front of a barrel or a take item has
// its foot inside that object's picture and above the object's own foot (what stands in front of
// it on the same floor has its foot as low or lower), where it would hang in the air once the
// barrel is smashed or the object taken. (The scene tool keeps every piece of clutter and every
// hidden item on a surface of the room.)
TEST_F(PackLintTest, NoSceneStandsAPictureOnWhatCanGoAway)
{
    const QHash<QString, QStringList> images = imagesOfSprites();
    for (const QString& level : everyLevel()) {
        SCOPED_TRACE(qPrintable(level));
        const QList<LayerPicture> pictures = layerPictures(level, images);
        for (int i = 0; i < pictures.size(); ++i) {
            const LayerPicture& below = pictures.at(i);
            if (below.type != "Barrel" && below.type != "TakeItem")
                continue;
            const QRect area(below.position, below.image.size());
            const int floor = footOf(below).y() - 8;
            for (const LayerPicture& front : pictures.mid(i + 1)) {
                const QPoint foot = footOf(front);
                if (front.type == "Panel" || front.type == "Item") {
                    EXPECT_FALSE(area.contains(foot) && foot.y() < floor)
                        << qPrintable(front.id + " stands on " + below.id);
                }
            }
        }
    }
}

// The doors and the popup items (the safe, the chest, the card table, whose looks the room's
// picture draws) stay in view: the clutter and the items cover at most 2 % of such an object's
// area, a door's from the pictures drawn after it, a popup item's from any picture, since the
// picture under the whole layer draws it.
TEST_F(PackLintTest, NoSceneCoversItsDoorsOrPopupItems)
{
    const QHash<QString, QStringList> images = imagesOfSprites();
    for (const QString& level : everyLevel()) {
        SCOPED_TRACE(qPrintable(level));
        const QList<LayerPicture> pictures = layerPictures(level, images);
        for (int i = 0; i < pictures.size(); ++i) {
            const LayerPicture& object = pictures.at(i);
            if (object.type != "Door" && object.type != "PopupItem")
                continue;
            const QRect area(object.position, object.image.size());
            int covered = 0;
            const int first = object.type == "Door" ? i + 1 : 0;
            for (const LayerPicture& piece : pictures.mid(first)) {
                if (piece.type != "Panel" && piece.type != "Item")
                    continue;
                const QRect inside = area.translated(-piece.position).intersected(piece.image.rect());
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        covered += qAlpha(piece.image.pixel(x, y)) >= 128;
            }
            EXPECT_LE(covered, area.width() * area.height() / 50) << qPrintable(object.id);
        }
    }
}

// The game's dialogs show over the title menu and over levels alike.
TEST_F(PackLintTest, EverySpriteOfAGameDialogLiesInACacheTheGameKeepsLoaded)
{
    const QSet<QString> loaded = spritesTheGameKeeps(spritesOfCaches());
    for (const char* root : {"options_window", "small_screen_resolution"}) {
        ASSERT_NE(GUIManager::getDefinition(root), nullptr) << root;
        for (const auto& node : sceneTree(root)) {
            const QString sprite = node.first->getString("sprite", false, QString());
            if (!sprite.isEmpty()) {
                EXPECT_TRUE(loaded.contains(sprite))
                    << root << ": " << qPrintable(node.first->getId() + " " + sprite);
            }
        }
    }
}

TEST_F(PackLintTest, LevelObjectsLieInBackgroundLayersOrPopups)
{
    int objects = 0;
    for (const QString& worldId : GameData::worldIds()) {
        for (const QString& levelId : GameData::world(worldId)->levelIds()) {
            const QString layerPrefix = levelId + "_background_";
            const QStringList popupPrefixes = {levelId + "_background_popup_",
                                               levelId + "_background_difference_"};
            const auto isLayerOrPopup = [&](const QString& id) {
                return id.startsWith(layerPrefix);
            };
            const auto isPopup = [&](const QString& id) {
                return id.startsWith(popupPrefixes[0]) || id.startsWith(popupPrefixes[1]);
            };
            const auto isLayer = [&](const QString& id) {
                return isLayerOrPopup(id) && !isPopup(id);
            };
            for (const auto& node : sceneTree(GameData::level(levelId)->widgetId())) {
                const QString id = node.first->getId();
                const QStringList& above = node.second;
                if (levelObjectTypes.contains(node.first->getType())) {
                    ++objects;
                    EXPECT_TRUE(std::any_of(above.begin(), above.end(), isLayerOrPopup))
                        << qPrintable(levelId + ": " + id);
                }
                if (isPopup(id)) {
                    EXPECT_FALSE(std::any_of(above.begin(), above.end(), isLayer))
                        << qPrintable(levelId + ": " + id);
                }
            }
        }
    }
    EXPECT_GT(objects, 20);
}

TEST_F(PackLintTest, WhatTheScenesNameExists)
{
    QSet<QString> types;
    for (const QString& worldId : GameData::worldIds()) {
        for (const QString& levelId : GameData::world(worldId)->levelIds()) {
            QHash<QString, const WidgetDefinition*> scene;
            for (const auto& node : sceneTree(GameData::level(levelId)->widgetId())) {
                scene.insert(node.first->getId(), node.first);
                types.insert(node.first->getType());
            }
            const WidgetDefinition* layer = scene.value(levelId + "_particle_layer");
            ASSERT_NE(layer, nullptr) << qPrintable(levelId);
            EXPECT_EQ(layer->getType(), "ParticleLayer");
            for (const WidgetDefinition* definition : scene) {
                const QString where = levelId + ": " + definition->getId();
                if (definition->getType() == "PopupItem") {
                    const QString popup = definition->getString("background_id", false, "");
                    EXPECT_TRUE(popup.startsWith(levelId + "_background_popup_") ||
                                popup.startsWith(levelId + "_background_difference_"))
                        << qPrintable(where);
                    EXPECT_TRUE(scene.contains(popup)) << qPrintable(where);
                }
                if (definition->getType() == "Door") {
                    const QString exit = definition->getString("exit_level_id", false, "");
                    EXPECT_NE(GameData::level(exit), nullptr) << qPrintable(where);
                    EXPECT_FALSE(definition->getString("tool_tip", false, "").isEmpty())
                        << qPrintable(where);
                }
                const QString useItem = definition->getString("use_item_id", false, "");
                if (!useItem.isEmpty()) {
                    EXPECT_NE(GameData::useItem(useItem), nullptr) << qPrintable(where);
                }
                const QString category = definition->getString("category_id", false, "");
                if (!category.isEmpty()) {
                    EXPECT_NE(GameData::category(category), nullptr) << qPrintable(where);
                }
            }
        }
    }
    // The sample game shows every kind of level object at least once.
    for (const QString& type : levelObjectTypes)
        EXPECT_TRUE(types.contains(type)) << qPrintable(type);
}

TEST_F(PackLintTest, TheLevelDialogsHaveTheirButtonsMarkersAndSprites)
{
    const QHash<QString, QSet<QString>> caches = spritesOfCaches();
    // The game keeps these loaded; a journal adds the cache of its summary's id.
    const QSet<QString> always = caches.value("common") + caches.value("gui_use_items") +
                                 caches.value("cursor_sprites");
    QHash<QString, QStringList> dialogs = {
        {"menu_window", {"menu_button_return", "menu_button_main", "menu_button_options",
                         "menu_button_quit"}},
        {"quit_window", {}},
        {"main_window", {}},
        {"save_failed_window", {}},
        {"quit_unsaved_window", {}},
        {"map_window", {}},
    };
    for (int world = 0; world < 12; ++world) {
        if (GUIManager::getDefinition(worldSummaryId(world)))
            dialogs.insert(worldSummaryId(world), {"summary_exit"});
    }
    EXPECT_TRUE(dialogs.contains("summary_world_1"));
    EXPECT_TRUE(dialogs.contains("summary_world_12"));

    QSet<QString> enteredMarkers;
    QSet<QString> otherMarkers;
    for (auto dialog = dialogs.begin(); dialog != dialogs.end(); ++dialog) {
        const QSet<QString> loaded = always + caches.value(dialog.key());
        QSet<QString> buttons;
        QSet<int> ids;
        for (const auto& node : sceneTree(dialog.key())) {
            const WidgetDefinition* definition = node.first;
            const QString where = dialog.key() + ": " + definition->getId();
            const QString sprite = definition->getString("sprite", false, QString());
            if (!sprite.isEmpty()) {
                EXPECT_TRUE(loaded.contains(sprite)) << qPrintable(where + " " + sprite);
            }
            if (definition->getType() == "Button") {
                buttons.insert(definition->getId());
                ids.insert(definition->getInt("button_id", false, 0));
            }
            const QString level = definition->getString("level_id", false, QString());
            if (!level.isEmpty())
                (definition->getBool("entered", false, false) ? enteredMarkers : otherMarkers)
                    .insert(level);
        }
        for (const QString& button : dialog.value())
            EXPECT_TRUE(buttons.contains(button)) << qPrintable(dialog.key() + ": " + button);
        // The confirmation windows and the map act on the button id 1.
        if (dialog.value().isEmpty()) {
            EXPECT_TRUE(ids.contains(1)) << qPrintable(dialog.key());
        }
    }
    const QSet<QString> levels = QSet<QString>::fromList(everyLevel());
    EXPECT_EQ(enteredMarkers, levels);
    EXPECT_EQ(otherMarkers, levels);
}

} // namespace

// A button without an id gets 0, so an answer is told apart only by ids its file gives: every
// button of the delete confirmation names its id, and no button other than the confirming one
// shares its id or has 0.
TEST_F(PackLintTest, TheDeleteWindowsButtonsHaveTheirOwnIds)
{
    QHash<QString, QString> buttonIds;
    for (const auto& node : sceneTree("delete_window")) {
        const WidgetDefinition* definition = node.first;
        if (definition->getType() == "Button")
            buttonIds.insert(definition->getId(), definition->attribute("button_id"));
    }
    ASSERT_TRUE(buttonIds.contains("delete_button_yes"));
    ASSERT_GE(buttonIds.size(), 2);
    const QString confirmId = buttonIds.value("delete_button_yes");
    for (auto button = buttonIds.begin(); button != buttonIds.end(); ++button) {
        bool isNumber = false;
        const int id = button.value().toInt(&isNumber);
        EXPECT_TRUE(isNumber) << qPrintable(button.key());
        if (button.key() != "delete_button_yes") {
            EXPECT_NE(id, 0) << qPrintable(button.key());
            EXPECT_NE(button.value(), confirmId) << qPrintable(button.key());
        }
    }
}

// The profile dialogs load the controls' cache before they build their trees.
TEST_F(PackLintTest, EverySpriteOfTheProfileDialogsLiesInTheControlsCache)
{
    const QSet<QString> controls = spriteCaches().value("sample_controls").sprites;
    int sprites = 0;
    for (const char* root : {"changeplayer_window", "new_window", "delete_window"}) {
        ASSERT_NE(GUIManager::getDefinition(root), nullptr) << root;
        for (const auto& node : sceneTree(root)) {
            const QString sprite = node.first->getString("sprite", false, QString());
            if (!sprite.isEmpty()) {
                ++sprites;
                EXPECT_TRUE(controls.contains(sprite)) << root << " " << qPrintable(sprite);
            }
        }
    }
    EXPECT_GT(sprites, 10);
}

namespace {

// The sprites of the definitions below the roots that lie in none of the given sprites.
QStringList spritesOutside(const QStringList& roots, const QSet<QString>& loaded)
{
    QStringList outside;
    for (const QString& root : roots) {
        if (!GUIManager::getDefinition(root)) {
            outside << root + " (no definition)";
            continue;
        }
        for (const auto& node : sceneTree(root)) {
            const QString sprite = node.first->getString("sprite", false, QString());
            if (!sprite.isEmpty() && !loaded.contains(sprite))
                outside << node.first->getId() + " " + sprite;
        }
    }
    return outside;
}

} // namespace

TEST_F(PackLintTest, EverySpriteOfAMenuScreenLiesInACacheLoadedWithIt)
{
    const QHash<QString, QSet<QString>> caches = spritesOfCaches();
    // The menu screens' own caches beside the game's: "menu" while the menu state lasts and
    // "menu_splash" while the splash screen is shown.
    const QSet<QString> menu = spritesTheGameKeeps(caches) + caches.value("menu");
    EXPECT_EQ(spritesOutside({"title_menu", "credits", "quit_window", "game_complete_window"}, menu),
              QStringList());
    EXPECT_EQ(spritesOutside({"marrowlight_splash", "plovik_splash"},
                             menu + caches.value("menu_splash")),
              QStringList());
}

// Every story screen that the story flow or the final battle leads to, or that the story flow
// leads on from, has its tree with its sprites in the cache of its id, its script, and a story
// element that hands over to a screen that exists, so that no story screen stays up for ever.
TEST_F(PackLintTest, EveryStoryScreenHasItsResourcesAndAStoryElementToHandOverTo)
{
    const QHash<QString, QSet<QString>> caches = spritesOfCaches();
    QSet<QString> screens{"end_story_screen"}; // the final battle's
    for (const StoryElement* element : GameData::storyElements()) {
        if (element->gotoKind() == STORY_STORY)
            screens << element->gotoId();
        if (element->currentKind() == STORY_STORY)
            screens << element->currentId();
    }
    EXPECT_GE(screens.size(), 3);
    const QStringList menus = {"title", "credits", "menu"};
    for (const QString& id : screens) {
        SCOPED_TRACE(qPrintable(id));
        EXPECT_TRUE(caches.contains(id));
        EXPECT_EQ(spritesOutside({id}, spritesTheGameKeeps(caches) + caches.value(id)),
                  QStringList());
        EXPECT_TRUE(PHYSFS_exists(qPrintable("scripts/" + id + ".js")));
        QStringList wayOut;
        for (const StoryElement* element : GameData::storyElements()) {
            if (element->currentKind() != STORY_STORY || element->currentId() != id)
                continue;
            const QString to = element->gotoId();
            const bool exists = (element->gotoKind() == STORY_MENU && menus.contains(to))
                                || (element->gotoKind() == STORY_LEVEL_ENTER && GameData::level(to))
                                || (element->gotoKind() == STORY_STORY
                                    && GUIManager::getDefinition(to));
            if (exists)
                wayOut << to;
        }
        EXPECT_FALSE(wayOut.isEmpty());
    }
}
