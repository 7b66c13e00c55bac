// A content error is logged every time and said on standard error once: a mistake that a level
// or a frame meets again and again gives one line, whatever the log does, and a pack of
// countless mistakes gives a bounded number of lines.
#include "engine/core/ContentErrors.h"

#include "support/LoggedLines.h"
#include "support/StandardError.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// One test, since what was said stays said for the whole process.
TEST(ContentErrorsTest, EachTextIsSaidOnceOnStandardErrorAndLoggedEveryTimeUpToAThousandTexts)
{
    LoggedLines log;
    const QByteArray said = standardErrorOf([] {
        for (int frame = 0; frame < 3; ++frame) {
            reportContentError("Here.cpp", 1, "a.xml: a first mistake");
            reportContentError("Here.cpp", 2, "b.xml: a second mistake");
        }
    });
    const QString program = QCoreApplication::applicationName();
    EXPECT_EQ(QString::fromLocal8Bit(said), program + ": a.xml: a first mistake\n" + program
                                                + ": b.xml: a second mistake\n");
    EXPECT_EQ(log.lines.size(), 6);
    EXPECT_EQ(log.lines.value(0), "[Error] [Here.cpp:1] a.xml: a first mistake");

    const QByteArray saidOfMany = standardErrorOf([] {
        for (int i = 0; i < 1100; ++i)
            reportContentError("Here.cpp", 3, QString("m%1").arg(i));
    });
    const QStringList lines = QString::fromLocal8Bit(saidOfMany).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 999);
    EXPECT_EQ(lines.value(997), program + ": m997");
    EXPECT_EQ(lines.value(998),
              program + ": more than 1000 mistakes in the content; the rest are not said");
    EXPECT_TRUE(standardErrorOf([] { reportContentError("Here.cpp", 4, "c.xml"); }).isEmpty());
    EXPECT_EQ(log.lines.size(), 6 + 1100 + 1);
}

// A suite of its own, a process of its own: the test above reaches the limit of lines said.
TEST(ContentErrorLineTest, EachErrorIsOneEscapedLineCutToItsLengthInTheLogAndOnStandardError)
{
    LoggedLines log;
    const QString program = QCoreApplication::applicationName();
    const QByteArray forged = standardErrorOf([] {
        reportContentError("Here.cpp", 1, "a\x1b]0;title\x07.xml\nostrel: forged");
    });
    EXPECT_EQ(forged, (program + ": a\\x1b]0;title\\x07.xml\\nostrel: forged\n").toUtf8());
    EXPECT_EQ(log.lines.value(0), "[Error] [Here.cpp:1] a\\x1b]0;title\\x07.xml\\nostrel: forged");

    // A new text of two million characters each frame, as a script that throws one: the lines
    // are alike up to the cut, so one is said.
    const QString huge(2 * 1000 * 1000, 'x');
    const QByteArray said = standardErrorOf([&] {
        for (int frame = 0; frame < 20; ++frame)
            reportContentError("Here.cpp", 2, "s.js:1: " + huge + QString::number(frame));
    });
    const QString line = "s.js:1: " + QString(maxContentErrorLength - 11, 'x') + "...";
    EXPECT_EQ(QString::fromUtf8(said), program + ": " + line + "\n");
    ASSERT_EQ(log.lines.size(), 21);
    EXPECT_EQ(log.lines.value(20), "[Error] [Here.cpp:2] " + line);
}
