/*
 * Start-up is a chain of steps in run(), where later steps rely on what earlier ones left behind:
 * the display and arguments are checked before Qt starts, the pack is mounted before resources are
 * loaded, and the options are read before the window that depends on them is opened. A step that
 * fails has already torn down what was started, so run() only returns -1. The folder found while
 * mounting the pack also locates the loose files used later. A "--level" run follows the same
 * path, but swaps the save folder, the players and the first screen.
 */
#include "game/flow/GameProgram.h"

#include "engine/EngineConfig.h"
#include "engine/Mage.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Settings.h"
#include "engine/core/UserDataDirectory.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextManager.h"
#include "game/content/GameData.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerFile.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/DataFolder.h"
#include "game/flow/Game.h"
#include "game/flow/InstallLayout.h"
#include "game/flow/MapLevelVisitor.h"
#include "game/flow/TitleMenu.h"
#include "game/level/LevelObjectLoaders.h"
#include "game/level/LevelObjectWrappers.h"

#include <QApplication>
#include <QByteArray>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <physfs.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>

namespace {

const char* const packName = "done.yay";

// PhysicsFS's text for its last error.
QString physicsFsError()
{
    // PhysicsFS forgets its last error once the code is read, so this is called once per failure
    // and before PHYSFS_deinit. A code it does not know gives a null text, hence the fallback.
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return QString::fromLatin1(text ? text : "unknown error");
}

// The value of the command-line option (as "-option value") or empty when it is not given.
QString optionValue(int argc, char** argv, const char* option)
{
    // The bound leaves out an option that comes last with no value after it. With {"ostrel",
    // "-platform", "offscreen"}, argc is 3, i = 1 matches and argv[2] is returned. The first match
    // wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], option) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return QString();
}

// The name of the Qt platform plugin the program will use, without its options.
QString platformName(int argc, char** argv)
{
    QString name = optionValue(argc, argv, "-platform");
    if (name.isEmpty())
        name = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (name.isEmpty())
        name = QStringLiteral("xcb");
    return name.section(QLatin1Char(':'), 0, 0);
}

bool canOpenXDisplay(const QString& display)
{
    const QByteArray name = display.toLocal8Bit();
    // xcb_connect returns an object even when it fails, so success is asked of
    // xcb_connection_has_error, and xcb_disconnect has to release the object in both cases.
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

} // namespace

// argc stays a reference because Qt's application object may take its own options out of the
// arguments and lower the count; the caller's variable has to outlive this object.
GameProgram::GameProgram(int& argc, char** argv) : argc(argc), argv(argv)
{
}

int GameProgram::run()
{
    setUserDataFolderName(QStringLiteral(OSTREL_GAME_NAME));
    const QString problem = displayProblem(argc, argv);
    if (!problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
        return -1;
    }
    // checkLevelOption comes first, while there is no engine to tear down if it fails; mountPack
    // needs the PhysicsFS that startEngine initialises.
    if (!checkLevelOption() || !startEngine() || !mountPack())
        return -1;
    std::srand(unsigned(std::time(nullptr)));
    QCoreApplication::setApplicationName(QStringLiteral(OSTREL_GAME_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(OSTREL_GAME_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Marrowlight"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("marrowlight.example"));
    readPlayerFile();
    // The file is read first because a maker's run still uses the player's options, among them
    // full screen for the window opened next.
    if (levelGiven)
        setAsideThePlayerFile();
    if (!openWindow())
        return -1;
    loadResources();
    if (!checkTitleMenu())
        return -1;
    registerGameTypes();
    startGame();
    // This has to follow startGame: Game::create builds the content database that the level id is
    // looked up in, and its request for the splash screens is the one replaced here.
    if (levelGiven && !startLevelForMaker())
        return -1;
    Mage::run();
    shutdown();
    return 0;
}

const char* GameProgram::levelOption()
{
    return "--level";
}

QString GameProgram::displayProblem(int argc, char** argv)
{
    if (platformName(argc, argv) != QLatin1String("xcb"))
        return QString();
    QString display = optionValue(argc, argv, "-display");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("ostrel: no X display is set (DISPLAY is empty); start the game on "
                              "a desktop, or choose another Qt platform with QT_QPA_PLATFORM.");
    if (canOpenXDisplay(display))
        return QString();
    return QStringLiteral("ostrel: cannot open the X display \"%1\"; start the game on a "
                          "desktop, or choose another Qt platform with QT_QPA_PLATFORM.")
        .arg(display);
}

QUrl GameProgram::surveyAddress(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QUrl();
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Text without a scheme, such as a bare host name, parses as a path and so fails the host test
    // below.
    const QUrl address(QString::fromLatin1(bytes).trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return address;
}

bool GameProgram::openSurveyPage(const Settings* constants, const QString& fileName)
{
    if (!constants || !constants->getBool(QStringLiteral("survey_launch_website")))
        return false;
    const QUrl address = surveyAddress(fileName);
    if (address.isEmpty())
        return false;
    QDesktopServices::openUrl(address);
    return true;
}

bool GameProgram::startEngine()
{
    // The application object has to exist before applicationDirPath can be asked for the program's
    // folder, so the engine is created before the current directory is set.
    Mage::create(argc, argv, QStringLiteral("none"), RenderManager::Direct3D9, 10, 2,
                 QStringLiteral("none"), true);
    Mage::setPauseWhenUnfocused(true);
    Mage::setPauseSoundWhenUnfocused(true);
    // The application knows its own folder also when it was started through a link or from
    // the search path, where argument 0 does not name it.
    folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);
    if (PHYSFS_init(argv[0]) == 0) {
        qDebug("%s", qPrintable(QStringLiteral("Could not initialize physfs.  error: %1")
                                    .arg(physicsFsError())));
        // False because PHYSFS_init itself failed, so there is nothing for PHYSFS_deinit to undo;
        // later failures pass true.
        shutdownEngine(false);
        return false;
    }
    return true;
}

bool GameProgram::mountPack()
{
    PHYSFS_permitSymbolicLinks(1);
    const QString packFile = QString::fromLatin1(packName);
    dataFolder = DataFolder::find(folder, packFile);
    if (dataFolder.isEmpty()) {
        qWarning("%s", qPrintable(DataFolder::notFoundMessage(folder, packFile)));
        shutdownEngine(true);
        return false;
    }
    const QByteArray pack = inDataFolder(packFile).toLocal8Bit();
    // The null mount point puts the pack at the root of PhysicsFS's tree, and 1 appends it to the
    // search path. A result of 0 means failure.
    if (PHYSFS_mount(pack.constData(), nullptr, 1) != 0)
        return true;
    qDebug("%s", qPrintable(QStringLiteral("Could not add '%1' to list of pack files.  error: %2")
                                .arg(QString::fromLatin1(packName), physicsFsError())));
    shutdownEngine(true);
    return false;
}

void GameProgram::readPlayerFile()
{
    QDir().mkpath(OptionsStore::dataDirectory());
    OptionsStore::create();
    PlayerFile::load();
}

bool GameProgram::openWindow()
{
    if (RenderManager::createWindow(DisplaySettings(1024, 768, 32, OptionsStore::fullScreen()),
                                    nullptr))
        return true;
    abandonStart();
    return false;
}

void GameProgram::abandonStart()
{
    // When openWindow or checkTitleMenu fails, no Game exists yet and this call does nothing; when
    // startLevelForMaker fails, there is one to delete.
    Game::destroy();
    Mage::shutdown();
    OptionsStore::destroy();
    PHYSFS_deinit();
}

void GameProgram::loadResources()
{
    // A copy of the engine's configuration is changed and set back, so the settings other than the
    // data path keep their values.
    EngineConfig config = *Mage::config();
    config.setDataPath(QStringLiteral("./"));
    Mage::setConfig(config);
    Mage::loadResources(true);
    SoundManager::setSoundEffectVolume(OptionsStore::soundEffectsVolume());
    SoundManager::setMusicVolume(OptionsStore::musicVolume());
}

// Without its title menu the game would show a black window that nothing leads out of. The
// reason (a widget file missing, refused or malformed) was reported while the files were read.
bool GameProgram::checkTitleMenu()
{
    if (GUIManager::getDefinition(TitleMenu::widgetId()))
        return true;
    qWarning("%s", qPrintable(QStringLiteral("ostrel: the game cannot start: no widget file of "
                                             "the pack defines its title menu \"%1\"")
                                  .arg(TitleMenu::widgetId())));
    abandonStart();
    return false;
}

void GameProgram::registerGameTypes()
{
    registerLevelObjectLoaders();
    GUIManager::registerDataNames(MapLevelVisitor::dataNames());
    registerLevelObjectWrappers();
}

void GameProgram::startGame()
{
    RenderManager::setFpsFont(TextManager::getFont(QStringLiteral("cambria_16"), 0, 0));
    Game::create();
    // The players read from the file are brought up to the content database just built.
    OptionsStore::repairProfiles();
    if (const Settings* constants = GameData::runtimeConstants())
        RenderManager::setWindowTitle(constants->getString(QStringLiteral("i18n_window_caption")));
    RenderManager::setShowFps(false);
    QApplication::setWindowIcon(QIcon(inDataFolder(QStringLiteral("icons/ostrel.png"))));
}

bool GameProgram::checkLevelOption()
{
    // For "--level level_1_1", i = 1 sets levelGiven and takes argv[2] as the id, which ends the
    // loop. When "--level" is the last argument, levelId stays empty and is refused below.
    for (int i = 1; i < argc && !levelGiven; ++i) {
        levelGiven = qstrcmp(argv[i], levelOption()) == 0;
        if (levelGiven && i + 1 < argc)
            levelId = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (!levelGiven)
        return true;
    if (levelId.isEmpty()) {
        qWarning("ostrel: %s needs the id of the level to start, for example %s level_1_1",
                 levelOption(), levelOption());
        return false;
    }
    // The folder is removed together with makerData, which lives as long as this object, so it is
    // still there when shutdown() saves.
    makerData = std::make_unique<QTemporaryDir>();
    if (makerData->isValid())
        return true;
    qWarning("ostrel: %s: no temporary folder for the run's saves: %s", levelOption(),
             qPrintable(makerData->errorString()));
    return false;
}

void GameProgram::setAsideThePlayerFile()
{
    // The directory is changed before the players are removed, so that a save from here on goes to
    // the temporary folder.
    OptionsStore::setDataDirectory(makerData->path());
    for (PlayerProfile* player : OptionsStore::profiles())
        OptionsStore::removeProfile(player);
}

bool GameProgram::startLevelForMaker()
{
    if (!GameData::level(levelId)) {
        qWarning("ostrel: %s: the pack has no level \"%s\" (xml/levels.xml lists the levels)",
                 levelOption(), qPrintable(levelId));
        abandonStart();
        return false;
    }
    auto* player = new PlayerProfile(QStringLiteral("maker"));
    OptionsStore::addProfile(player);
    // The player has to be current before setState, which refuses a level request without one. The
    // request is only recorded; the switch waits for the frames of Mage::run.
    OptionsStore::setCurrentProfile(player->id());
    player->initLevelProgress();
    Game::setState(Game::LevelState, levelId);
    return true;
}

void GameProgram::shutdown()
{
    // Saving needs the options store and the survey page needs the constants of the content
    // database, so both come before the destroy calls.
    OptionsStore::save();
    openSurveyPage(GameData::runtimeConstants(), inDataFolder(QStringLiteral("web.txt")));
    Game::destroy();
    OptionsStore::destroy();
    shutdownEngine(true);
}

void GameProgram::shutdownEngine(bool physicsFsStarted)
{
    Mage::shutdown();
    if (physicsFsStarted)
        PHYSFS_deinit();
}

QString GameProgram::inDataFolder(const QString& name) const
{
    // dataFolder is empty until mountPack has found the pack, so this is usable only after that
    // step.
    return dataFolder + QLatin1Char('/') + name;
}
