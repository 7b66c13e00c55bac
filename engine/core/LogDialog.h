#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// A small window that shows the lines of the log as they are logged, with a button that clears
// them. It listens to the Logger that exists when it is made; one made without a Logger shows
// nothing. The engine makes it whenever a log exists but never shows it itself.
class LogDialog : public QDialog
{
    Q_OBJECT

public:
    // Builds the form and connects it to the current Logger, if any.
    LogDialog();

private:
    void setupUi();
    void retranslateUi();

    QTextEdit* messageArea = nullptr;
    QPushButton* clearButton = nullptr;
};
