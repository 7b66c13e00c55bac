// A content error is logged every time and said on standard error once: a mistake that a level
// or a frame meets again and again gives one line, whatever the log does.
#include "engine/core/ContentErrors.h"

#include "support/LoggedLines.h"
#include "support/StandardError.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(ContentErrorsTest, EachTextIsSaidOnceOnStandardErrorAndLoggedEveryTime)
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
}
