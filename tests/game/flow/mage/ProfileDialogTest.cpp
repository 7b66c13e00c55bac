// The player chooser and its name entry and delete confirmation, made from the game's widget
// files on the real engine and driven by real mouse and key events through the render window;
// every change is read back from the player file.
#include "support/LevelEngineFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/TextField.h"
#include "engine/gui/ToggleButton.h"
#include "engine/render/SpriteManager.h"
#include "game/content/PlayerFile.h"
#include "game/flow/ProfileDialog.h"
#include "game/flow/ProfileNewDialog.h"
#include "platform/d3d9/D3D9Display.h"

#include <QFile>
#include <QKeyEvent>

#include <memory>

namespace {

// The players of the options store as "Anna,Bo" with the current one marked "*Bo".
QString playersShown()
{
    QStringList players;
    const PlayerProfile* current = OptionsStore::currentProfile();
    for (const QString& id : OptionsStore::profileIds())
        players << (current && current->id() == id ? "*" + id : id);
    return players.join(",");
}

} // namespace

class ProfileDialogTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        OptionsStore::removeProfile(profile);
        profile = nullptr;
        dialog = std::make_unique<ProfileDialog>();
        ASSERT_NE(dialog->getWidget(), nullptr);
    }

    void TearDown() override
    {
        dialog.reset();
        LevelEngineTest::TearDown();
    }

    // Replaces the players by new ones of the names, the one marked "*" current, unsaved.
    static void usePlayers(const QStringList& names)
    {
        for (PlayerProfile* player : OptionsStore::profiles())
            OptionsStore::removeProfile(player);
        for (QString name : names) {
            const bool current = name.startsWith('*');
            name.remove(0, current ? 1 : 0);
            OptionsStore::addProfile(new PlayerProfile(name));
            if (current)
                OptionsStore::setCurrentProfile(name);
        }
    }

    // The players as the player file holds them, read into a new store that replaces the old.
    QString playersSaved() const
    {
        OptionsStore::destroy();
        OptionsStore::create();
        if (!QFile::exists(PlayerFile::path()))
            return "no file";
        EXPECT_TRUE(PlayerFile::read(PlayerFile::path()));
        return playersShown();
    }

    // Clicks the middle of the widget with a real move, press and release on the render
    // window, at the window position that shows that point of the frame.
    static void click(Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const QPointF at = windowPosition(widget->getAbsoluteRect().center());
        for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, renderWindow()->mapToGlobal(at.toPoint()), button,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(renderWindow(), &event);
            if (type == QEvent::MouseMove)
                GUIManager::update(0.0f);
        }
        GUIManager::update(0.0f);
    }

    // Where the window shows a point of the presented frame, which is scaled to fit it once
    // a frame was presented.
    static QPointF windowPosition(const QPointF& framePoint)
    {
        const QImage frame = presentedFrame();
        if (frame.isNull())
            return framePoint;
        const QRect target = d3d9FrameTargetRect(frame.size(), renderWindow()->size());
        return QPointF(target.x() + framePoint.x() * target.width() / frame.width(),
                       target.y() + framePoint.y() * target.height() / frame.height());
    }

    // Presses and releases a key on the render window; text is what the key types.
    static void type(int key, const QString& text = QString())
    {
        for (QEvent::Type eventType : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(eventType, key, Qt::NoModifier, text);
            QApplication::sendEvent(renderWindow(), &event);
        }
        GUIManager::update(0.0f);
    }

    // Types the text character by character.
    static void typeText(const QString& text)
    {
        for (const QChar c : text)
            type(c.toUpper().unicode(), QString(c));
    }

    // One frame of the engine's update signal.
    static void frame(float deltaTime) { emit Mage::instance()->update(deltaTime); }

    template <typename T>
    T* in(Dialog* owner, const QString& id) const
    {
        return qobject_cast<T*>(owner->getWidget()->findWidget(id));
    }
    Button* button(const QString& id) const { return in<Button>(dialog.get(), id); }
    Button* newButton(int n) const { return button(QString("changeplayer_button_new%1").arg(n)); }
    ToggleButton* slot(int n) const { return in<ToggleButton>(dialog.get(), QString("changeplayer_player%1").arg(n)); }
    // The name shown beside slot n.
    QString nameOf(int n) const
    {
        return qobject_cast<DynamicLabel*>(slot(n)->findWidget("changeplayer_name_label"))->getText();
    }
    ProfileNewDialog* entry() const { return dialog->getNewDialog(); }
    TextField* nameField() const { return in<TextField>(entry(), "new_player_name"); }
    QString status() const { return in<StaticLabel>(entry(), "new_status")->getString(); }
    ButtonDialog* deleteWindow() const { return dialog->getDeleteWindow(); }

    // Draws two frames and returns the red of the frame's point (512, 420), in the dialog box
    // of the windows and on the chooser's plate; saves the frame as profiles-<name>.png in
    // OSTREL_SCREENSHOT_DIR when that is set.
    static int redInTheMiddle(const char* name)
    {
        for (int i = 0; i < 2; ++i)
            Mage::instance()->tick();
        const QImage frame = presentedFrame();
        const QByteArray dir = qgetenv("OSTREL_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            frame.save(QString("%1/profiles-%2.png").arg(QString::fromLocal8Bit(dir), name));
        return frame.isNull() ? -1 : qRed(frame.pixel(512, 420));
    }

    std::unique_ptr<ProfileDialog> dialog;
};

TEST_F(ProfileDialogTest, TheDefaultNameIsAPlaceholderThatTheFirstKeyReplaces)
{
    struct Case {
        QStringList keys; // a key's text, or "\b" for Backspace
        QString text;
    };
    const Case cases[] = {
        {{"a"}, "a"}, {{"P"}, "P"}, {{"\b"}, ""}, {{"x", "y"}, "xy"}, {{"b", "\b"}, ""}, {{"\b", "q"}, "q"},
    };
    for (const Case& c : cases) {
        dialog->show(); // no player: the name entry opens at once with the default name
        ASSERT_TRUE(entry()->isVisible());
        EXPECT_EQ(nameField()->getText(), "Player");
        EXPECT_EQ(GUIManager::getKeyFocusWidget(), nameField());
        for (const QString& key : c.keys)
            key == "\b" ? type(Qt::Key_Backspace) : typeText(key);
        EXPECT_EQ(nameField()->getText(), c.text) << qPrintable(c.keys.join(" "));
        click(in<Button>(entry(), "new_button_cancel"));
        EXPECT_FALSE(entry()->isVisible());
        EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr);
        dialog->hide();
    }
    EXPECT_EQ(playersShown(), "");
}

TEST_F(ProfileDialogTest, EmptyNamesAndNamesOfAPlayerInAnotherCaseAreRefusedForFiveSeconds)
{
    const struct {
        QString name;
        QString status;
    } cases[] = {{"", "new_blank_entry"}, {"anna", "new_duplicate_entry"}, {"ANNA", "new_duplicate_entry"},
                 {"Anna", "new_duplicate_entry"}};
    usePlayers({"*Anna"});
    dialog->show();
    for (const auto& c : cases) {
        click(newButton(2));
        ASSERT_TRUE(entry()->isVisible());
        nameField()->setText(c.name);
        click(in<Button>(entry(), "new_button_create"));
        EXPECT_EQ(status(), c.status) << qPrintable(c.name);
        EXPECT_TRUE(entry()->isVisible());
        frame(4.9f);
        EXPECT_EQ(status(), c.status) << "still shown after 4.9 s";
        frame(0.2f);
        EXPECT_EQ(status(), "empty_string") << "gone after 5 s";
        type(Qt::Key_Return); // the same name once more, by Return
        EXPECT_EQ(status(), c.status);
        click(in<Button>(entry(), "new_button_cancel"));
    }
    EXPECT_EQ(playersShown(), "*Anna");
    EXPECT_EQ(playersSaved(), "no file");
}

TEST_F(ProfileDialogTest, OnlyTheNewButtonOfTheFirstEmptySlotShows)
{
    for (int players = 0; players <= 4; ++players) {
        QStringList names = {"*A", "B", "C", "D"};
        usePlayers(names.mid(0, players));
        dialog->displayProfiles();
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(newButton(n)->isActive(), n == players + 1) << players << " players, new " << n;
            EXPECT_EQ(slot(n)->isEnabled(), n <= players) << players << " players, slot " << n;
            EXPECT_EQ(nameOf(n),
                      n <= players ? names[n - 1].remove('*') : QString());
        }
        EXPECT_EQ(slot(1)->isOn(), players > 0);
        EXPECT_EQ(button("changeplayer_button_play")->isActive(), players > 0);
        EXPECT_EQ(button("changeplayer_button_delete")->isActive(), players > 0);
    }
}

TEST_F(ProfileDialogTest, ACreatedPlayerIsCurrentAndSavedAndItsNameSurvivesTheFile)
{
    usePlayers({"*Anna"});
    dialog->show();
    click(newButton(2));
    typeText("A\"B & <C>");
    EXPECT_EQ(nameField()->getText(), "A\"B & <C>");
    click(in<Button>(entry(), "new_button_create"));
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(playersShown(), "Anna,*A\"B & <C>");
    EXPECT_EQ(nameOf(2), "A\"B & <C>");
    EXPECT_TRUE(slot(2)->isOn());
    EXPECT_FALSE(slot(1)->isOn());
    EXPECT_TRUE(newButton(3)->isActive());
    EXPECT_EQ(playersSaved(), "Anna,*A\"B & <C>");
    EXPECT_FALSE(OptionsStore::currentProfile()->itemIds("level_1_1").isEmpty())
        << "a new player's records are made from the levels";
}

TEST_F(ProfileDialogTest, AClickedSlotMakesItsPlayerCurrentAndTheCurrentSlotStaysOn)
{
    usePlayers({"*Anna", "Bo"});
    dialog->show();
    click(slot(1));
    EXPECT_TRUE(slot(1)->isOn());
    EXPECT_EQ(playersShown(), "*Anna,Bo");
    EXPECT_FALSE(QFile::exists(PlayerFile::path())) << "nothing saved";
    click(slot(2));
    EXPECT_TRUE(slot(2)->isOn());
    EXPECT_FALSE(slot(1)->isOn());
    EXPECT_EQ(playersSaved(), "Anna,*Bo");
}

TEST_F(ProfileDialogTest, DeletingTheCurrentPlayerMakesTheFirstRemainingOneCurrent)
{
    usePlayers({"Anna", "*Bo", "Cy"});
    dialog->show();
    click(button("changeplayer_button_delete"));
    ASSERT_TRUE(deleteWindow()->isVisible());
    EXPECT_EQ(in<DynamicLabel>(deleteWindow(), "delete_name_label")->getText(), "Bo?");
    click(in<Button>(deleteWindow(), "delete_button_yes"));
    EXPECT_FALSE(deleteWindow()->isVisible());
    EXPECT_EQ(playersShown(), "*Anna,Cy");
    EXPECT_TRUE(slot(1)->isOn());
    EXPECT_TRUE(newButton(3)->isActive());
    EXPECT_EQ(playersSaved(), "*Anna,Cy");

    usePlayers({"*Anna"});
    dialog->displayProfiles();
    click(button("changeplayer_button_delete"));
    click(in<Button>(deleteWindow(), "delete_button_yes"));
    EXPECT_EQ(playersShown(), "");
    EXPECT_FALSE(button("changeplayer_button_play")->isActive());
    EXPECT_FALSE(button("changeplayer_button_delete")->isActive());
    EXPECT_TRUE(newButton(1)->isActive());
    EXPECT_EQ(playersSaved(), "");
}

TEST_F(ProfileDialogTest, AnyOtherAnswerOfTheDeleteWindowOnlyClosesIt)
{
    usePlayers({"Anna", "*Bo"});
    dialog->show();
    click(button("changeplayer_button_delete"));
    click(in<Button>(deleteWindow(), "delete_button_no"));
    EXPECT_FALSE(deleteWindow()->isVisible());
    // 0 is the id of a button whose file gives none; it must not delete either.
    for (int id : {0, 2, 7})
        dialog->deleteChoice(id);
    EXPECT_EQ(playersShown(), "Anna,*Bo");
    EXPECT_FALSE(QFile::exists(PlayerFile::path()));
}

TEST_F(ProfileDialogTest, ThePlayButtonClosesTheDialog)
{
    usePlayers({"*Anna"});
    dialog->show();
    int closed = 0;
    QObject::connect(dialog.get(), &ProfileDialog::close, [&closed] { ++closed; });
    click(button("changeplayer_button_play"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closed, 1);
}

TEST_F(ProfileDialogTest, TheDialogsAreDrawnWithTheirSprites)
{
    usePlayers({"*Anna", "Bo"});
    dialog->show();
    EXPECT_TRUE(SpriteManager::isCacheLoaded("sample_controls"));
    EXPECT_GT(button("changeplayer_button_play")->getSize().x, 0.0f);
    EXPECT_GT(redInTheMiddle("chooser"), 200);
    click(newButton(3));
    EXPECT_TRUE(entry()->isVisible());
    EXPECT_GT(redInTheMiddle("entry"), 200);
    nameField()->setText("anna");
    click(in<Button>(entry(), "new_button_create"));
    EXPECT_EQ(status(), "new_duplicate_entry");
    EXPECT_GT(redInTheMiddle("refused"), 200);
    click(in<Button>(entry(), "new_button_cancel"));
    click(button("changeplayer_button_delete"));
    EXPECT_TRUE(deleteWindow()->isVisible());
    EXPECT_GT(redInTheMiddle("delete"), 200);
}
