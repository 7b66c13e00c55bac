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
    setupUi();
    connect(m_clearButton, SIGNAL(pressed()), m_messageArea, SLOT(clear()));
    if (Logger* logger = Logger::instance())
        connect(logger, SIGNAL(logMessage(QString)), m_messageArea, SLOT(append(QString)));
}

void LogDialog::setupUi()
{
    setObjectName(QStringLiteral("logDialog"));
    resize(645, 546);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    m_messageArea = new QTextEdit(this);
    m_messageArea->setObjectName(QStringLiteral("messageArea"));
    m_messageArea->setReadOnly(true);
    gridLayout->addWidget(m_messageArea, 0, 0, 1, 2);

    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    gridLayout->addWidget(m_clearButton, 1, 0);
    gridLayout->addItem(new QSpacerItem(539, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void LogDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("logDialog", "Log"));
    m_clearButton->setText(QCoreApplication::translate("logDialog", "Clear"));
}
