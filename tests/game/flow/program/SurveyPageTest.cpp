// The survey page opened at exit: only when the constant "survey_launch_website" is exactly
// "true", and only an http or https address read from "web.txt". A URL handler of the test
// catches what would go to the desktop, so nothing is launched.
#include "game/flow/GameProgram.h"
#include "support/QtPrinters.h"

#include "engine/core/Constant.h"
#include "engine/core/Settings.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Receives the addresses handed to the desktop for the http and https schemes.
class CaughtUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class SurveyPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* scheme : {"http", "https", "ftp", "file"})
            QDesktopServices::setUrlHandler(scheme, &caught, "open");
    }

    void TearDown() override
    {
        for (const char* scheme : {"http", "https", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // A "web.txt" holding the bytes; its path.
    QString webFile(const QByteArray& bytes)
    {
        const QString path = folder.filePath("web.txt");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    CaughtUrls caught;
};

TEST_F(SurveyPageTest, OpensTheAddressOnlyWhenTheConstantIsExactlyTrue)
{
    struct Case
    {
        int type;
        const char* value;
        bool opened;
    } cases[] = {{Constant::TYPE_BOOLEAN, "true", true},
                 {Constant::TYPE_BOOLEAN, "TRUE", true}, // a boolean is stored lower-case
                 {Constant::TYPE_STRING, "true", true},
                 {Constant::TYPE_BOOLEAN, "false", false},
                 {Constant::TYPE_STRING, "True", false},
                 {Constant::TYPE_STRING, "true ", false},
                 {Constant::TYPE_INT, "1", false},
                 {-1, nullptr, false}}; // no such constant
    const QString path = webFile("https://survey.example.org/ostrel\n");
    for (const Case& c : cases) {
        Settings constants;
        if (c.value)
            constants.setConstant(new Constant("survey_launch_website", c.type, c.value, false));
        caught.urls.clear();
        EXPECT_EQ(GameProgram::openSurveyPage(&constants, path), c.opened) << c.value;
        const QList<QUrl> expected = c.opened ? QList<QUrl>{QUrl("https://survey.example.org/ostrel")}
                                              : QList<QUrl>();
        EXPECT_EQ(caught.urls, expected) << (c.value ? c.value : "(absent)");
    }
    caught.urls.clear();
    EXPECT_FALSE(GameProgram::openSurveyPage(nullptr, path));
    EXPECT_TRUE(caught.urls.isEmpty());
}

TEST_F(SurveyPageTest, HandsOverOnlyAnHttpOrHttpsAddressFromTheFile)
{
    struct Case
    {
        QByteArray bytes;
        const char* opened; // null: nothing is handed over
    } cases[] = {{"https://survey.example.org/ostrel\n", "https://survey.example.org/ostrel"},
                 {"  http://example.org/a?b=c \r\n\t", "http://example.org/a?b=c"},
                 {QByteArray("https://example.org/x\0junk", 26), "https://example.org/x"},
                 {"HTTPS://example.org/", "https://example.org/"},
                 {"", nullptr},
                 {"\n", nullptr},
                 {"ftp://example.org/file", nullptr},
                 {"file:///etc/passwd", nullptr},
                 {"javascript:alert(1)", nullptr},
                 {"example.org/survey", nullptr},
                 {"http://", nullptr},
                 {"https://exa mple.org/", nullptr}};
    Settings constants;
    constants.setConstant(
        new Constant("survey_launch_website", Constant::TYPE_BOOLEAN, "true", false));
    for (const Case& c : cases) {
        caught.urls.clear();
        const QString path = webFile(c.bytes);
        EXPECT_EQ(GameProgram::openSurveyPage(&constants, path), c.opened != nullptr) << c.bytes.constData();
        const QList<QUrl> expected = c.opened ? QList<QUrl>{QUrl(c.opened)} : QList<QUrl>();
        EXPECT_EQ(caught.urls, expected) << c.bytes.constData();
    }

    // A missing file no longer hands over an empty address.
    caught.urls.clear();
    EXPECT_FALSE(GameProgram::openSurveyPage(&constants, folder.filePath("missing.txt")));
    EXPECT_TRUE(caught.urls.isEmpty());
}

#include "SurveyPageTest.moc"
