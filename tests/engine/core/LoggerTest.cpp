/*
 * Checks the logger's three outputs, a file, Qt's debug output and the logMessage signal, and the
 * dialog that shows the announced lines. There is one logger at a time: open creates it, close
 * removes it, and instance() is null without it. Each test opens the log itself and calls listen()
 * after that when it wants the announced lines; TearDown closes whatever is still open.
 */
#include "engine/core/LogDialog.h"
#include "engine/core/Logger.h"

#include "CoreTestFiles.h"

#include <QPushButton>
#include <QTextEdit>

namespace {

// Collects what the logger sends to the debug output while it is installed.
QStringList g_echoed;

// A Qt message handler is a plain function without a user pointer, so the lines go to a global
// list. It also catches messages from Qt itself, which would show up in the comparisons.
void collectEcho(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_echoed << text;
}

class LoggerTest : public TemporaryFolderTest
{
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        g_echoed.clear();
        m_previousHandler = qInstallMessageHandler(collectEcho);
    }

    void TearDown() override
    {
        // A logger left open would make the next test's open fail. Closing also comes before the
        // fixture goes, whose this pointer the lambda in listen() holds.
        Logger::close();
        qInstallMessageHandler(m_previousHandler);
    }

    // Connects to the current Logger and collects every announced line.
    void listen()
    {
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { m_announced << line; });
    }

    QStringList m_announced;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(LoggerTest, WritesEchoesAndAnnouncesEachLevel)
{
    const QString name = path("engine.log");
    ASSERT_TRUE(Logger::open(name, true));
    listen();
    Logger::log(0, "Mage.cpp", 7, "no window");
    Logger::log(1, "x", 42, "m");
    // The place markers must come out as they are; chained QString::arg calls would fill the %1 in
    // the file name with a later argument.
    Logger::log(2, "a%1.cpp", 3, "50% done %2");
    Logger::log(3, "d.cpp", 0, "tick");
    // Levels run from 0 to 3; this one and the next leave no trace in any output.
    Logger::log(4, "d.cpp", 1, "beyond");
    Logger::log(-1, "d.cpp", 1, "below");

    const QStringList expected{"[Error] [Mage.cpp:7] no window", "[Warning] [x:42] m",
                               "[Info] [a%1.cpp:3] 50% done %2", "[Debug] [d.cpp:0] tick"};
    EXPECT_EQ(m_announced, expected);
    EXPECT_EQ(g_echoed, expected);
    // Every line is on disk before the log is closed.
    EXPECT_EQ(storedBytes(name), expected.join('\n').toLatin1() + '\n');
}

TEST_F(LoggerTest, KeepsOneNewlineAndEchoesOnlyWhenAsked)
{
    const QString name = path("engine.log");
    ASSERT_TRUE(Logger::open(name, false));
    listen();
    Logger::log(2, "f", 1, "ends with a newline\n");
    Logger::log(2, "f", 2, "plain");
    EXPECT_EQ(storedBytes(name), QByteArray("[Info] [f:1] ends with a newline\n[Info] [f:2] plain\n"));
    // Only the file gets a newline added where one is missing; the signal carries the text with or
    // without one, as it was logged.
    EXPECT_EQ(m_announced.value(0), QString("[Info] [f:1] ends with a newline\n"));
    EXPECT_TRUE(g_echoed.isEmpty());
}

TEST_F(LoggerTest, OpeningEmptiesAnExistingFile)
{
    const QString name = path("engine.log");
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("lines of an earlier run\nmore of them\n");
    }
    ASSERT_TRUE(Logger::open(name, false));
    // The old lines are gone on opening, before anything is logged.
    EXPECT_EQ(storedBytes(name), QByteArray());
    Logger::log(0, "f", 1, "new");
    Logger::close();
    EXPECT_EQ(storedBytes(name), QByteArray("[Error] [f:1] new\n"));
}

TEST_F(LoggerTest, PrintfFormsAreFormattedAndCutTo510Characters)
{
    ASSERT_TRUE(Logger::open(QString(), false));
    listen();
    Logger::logPrintf(1, "p.cpp", 9, "%d sprites in %s", 12, "cache_a");
    const std::string longText(600, 'w');
    // Only the formatted message is cut, not the prefix: 18 characters of prefix and 510 of the
    // 600 make a line of 528.
    Logger::logPrintf(2, "p.cpp", 10, "%s", longText.c_str());
    ASSERT_EQ(m_announced.size(), 2);
    EXPECT_EQ(m_announced[0], QString("[Warning] [p.cpp:9] 12 sprites in cache_a"));
    EXPECT_EQ(m_announced[1], QString("[Info] [p.cpp:10] ") + QString(510, 'w'));
    Logger::logPrintf(7, "p.cpp", 11, "%s", "ignored level");
    EXPECT_EQ(m_announced.size(), 2);
}

TEST_F(LoggerTest, DoesNothingWithoutALogger)
{
    Logger::log(0, "f", 1, "before open");
    Logger::logPrintf(0, "f", 1, "%s", "before open");
    EXPECT_EQ(Logger::instance(), nullptr);
    Logger::close();

    const QString name = path("engine.log");
    ASSERT_TRUE(Logger::open(name, true));
    // The second open is refused before it creates its file.
    EXPECT_FALSE(Logger::open(path("second.log"), false)) << "a second log must fail";
    EXPECT_FALSE(QFile::exists(path("second.log")));
    Logger::close();
    Logger::close();
    EXPECT_EQ(Logger::instance(), nullptr);
    Logger::log(0, "f", 1, "after close");
    EXPECT_EQ(storedBytes(name), QByteArray());
    EXPECT_TRUE(g_echoed.isEmpty());
}

TEST_F(LoggerTest, AFileThatFailsToOpenStillLeavesALogger)
{
    // False does not mean that there is no logger: without its file it still announces and echoes.
    EXPECT_FALSE(Logger::open(path("no/such/folder/engine.log"), true));
    ASSERT_NE(Logger::instance(), nullptr);
    listen();
    Logger::log(0, "f", 1, "still announced");
    EXPECT_EQ(m_announced, QStringList{"[Error] [f:1] still announced"});
    EXPECT_EQ(g_echoed, m_announced);
}

TEST_F(LoggerTest, LogDialogShowsAndClearsTheLines)
{
    ASSERT_TRUE(Logger::open(QString(), false));
    LogDialog dialog;
    EXPECT_EQ(dialog.objectName(), QString("logDialog"));
    EXPECT_EQ(dialog.windowTitle(), QString("Log"));
    EXPECT_EQ(dialog.size(), QSize(645, 546));
    EXPECT_FALSE(dialog.isVisible());
    auto* area = dialog.findChild<QTextEdit*>("messageArea");
    auto* clear = dialog.findChild<QPushButton*>("clearButton");
    ASSERT_TRUE(area && clear);
    EXPECT_TRUE(area->isReadOnly());
    EXPECT_EQ(clear->text(), QString("Clear"));

    Logger::log(0, "f", 1, "one");
    Logger::log(3, "f", 2, "two");
    EXPECT_EQ(area->toPlainText(), QString("[Error] [f:1] one\n[Debug] [f:2] two"));
    // The button clears on pressed, so the signal alone is enough; no click or visible window is
    // needed.
    emit clear->pressed();
    EXPECT_EQ(area->toPlainText(), QString());
}

TEST_F(LoggerTest, LogDialogMadeWithoutALoggerStaysEmpty)
{
    // The dialog looks for a logger only when it is built; one opened later is not connected.
    LogDialog dialog;
    ASSERT_TRUE(Logger::open(QString(), false));
    Logger::log(0, "f", 1, "unseen");
    EXPECT_EQ(dialog.findChild<QTextEdit*>("messageArea")->toPlainText(), QString());
}

} // namespace
