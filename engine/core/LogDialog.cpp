/*
 * Builds a window with a read-only text area and a clear button, filled only through signals.
 * Lines logged before the dialog was made do not appear in it.
 */
#include "engine/core/LogDialog.h"

#include "engine/core/Logger.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

LogDialog::LogDialog()
    : QDialog(nullptr)
{
    // Must run before the connections below, which need the widgets it creates.
    setupUi();
    connect(clearButton, SIGNAL(pressed()), messageArea, SLOT(clear()));
    // The Logger is looked up only here, so one opened later is not connected to this dialog.
    if (Logger* logger = Logger::instance())
        connect(logger, SIGNAL(logMessage(QString)), messageArea, SLOT(append(QString)));
}

void LogDialog::setupUi()
{
    setObjectName(QStringLiteral("logDialog"));
    resize(645, 546);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    messageArea = new QTextEdit(this);
    messageArea->setObjectName(QStringLiteral("messageArea"));
    messageArea->setReadOnly(true);
    gridLayout->addWidget(messageArea, 0, 0, 1, 2);

    clearButton = new QPushButton(this);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    gridLayout->addWidget(clearButton, 1, 0);
    // Takes the spare width of the second row, keeping the button at its left.
    gridLayout->addItem(new QSpacerItem(539, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void LogDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("logDialog", "Log"));
    clearButton->setText(QCoreApplication::translate("logDialog", "Clear"));
}
