// Failed expectations show Qt's strings as text in every test program, though this source does
// not include the printers itself: the build puts them in front of every test source.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(QtPrintersTest, QtStringsPrintAsText)
{
    EXPECT_EQ(testing::PrintToString(QString::fromUtf8("caf\u00e9 \"au\" lait")),
              "\"caf\u00e9 \"au\" lait\"");
    EXPECT_EQ(testing::PrintToString(QStringList{"a", "b"}), "{ \"a\", \"b\" }");
    EXPECT_EQ(testing::PrintToString(QChar('c')), "'c' (U+0063)");
    EXPECT_EQ(testing::PrintToString(QByteArray("ok\n\xff\"", 5)), "\"ok\\x0A\\xFF\\x22\"");
}

TEST(QtPrintersTest, AFailedExpectationOnAStringSaysBothTexts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("cat"), QString("dog")), "\"cat\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("cat"), QString("dog")), "\"dog\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("cat").at(0), QChar('d')), "'c' (U+0063)");
}
