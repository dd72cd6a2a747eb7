#include "base/containers/TBorvikaSugo.h"

#include "base/controls/AccessKeys.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/CodeFiles.h"
#include "platform/ProgramStart.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

namespace {
constexpr int ConnectMilliseconds = 300;
}

TBorvikaSugo::TBorvikaSugo(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("MnuSugo"));
}

QString KnowledgeBaseSocket()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + KnowledgeBaseService;
}

std::function<void()>& TBorvikaSugo::HomePageHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& TBorvikaSugo::AboutHook()
{
    static std::function<void()> hook;
    return hook;
}

void TBorvikaSugo::BuildHelpMenu(bool addMenu)
{
    const QDir programDir(PrgIni().ProgramDir);
    const QStringList found = programDir.entryList({QStringLiteral("Kbas01")}, QDir::Files, QDir::IgnoreCase);
    programPath_ = programDir.filePath(found.isEmpty() ? QStringLiteral("KBAS01") : found.first());
    programExists_ = QFileInfo(programPath_).isExecutable();
    if (!addMenu || !Form)
        return;
    QMenuBar* bar = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(Form))
        bar = main->menuBar();
    else
        bar = Form->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = new QMenuBar(Form);
        bar->setObjectName(QStringLiteral("MainMenu"));
        if (Form->layout())
            Form->layout()->setMenuBar(bar);
        Form->resize(Form->width(), Form->height() + 20);
    }
    menu_ = bar->addMenu(WithFreeAccessKey(QStringLiteral("Súgó"), Form));
    menu_->setObjectName(QStringLiteral("MnuSugo"));
    const auto item = [this](const QString& caption, const char* name, bool enabled, void (TBorvikaSugo::*slot)()) {
        QAction* action = menu_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    if (!ProgramTitle.isEmpty())
        item(ProgramTitle + QStringLiteral(" súgója"), "MnuIsmerPrg", programExists_, &TBorvikaSugo::Sugo);
    item(QStringLiteral("BORVIKA Ismerettár"), "MnuIsmer", programExists_, &TBorvikaSugo::Ismer);
    item(QStringLiteral("BORVIKA honlap"), "MnuHonlap", true, &TBorvikaSugo::Honlap);
    menu_->addSeparator()->setObjectName(QStringLiteral("MnuVonal1"));
    item(QStringLiteral("Névjegy"), "MnuNevjegy", true, &TBorvikaSugo::Nevjegy);
}

QStringList TBorvikaSugo::Arguments(const QString& topic) const
{
    QStringList arguments{QStringLiteral("/p:") + PrgIni().ProgramDir,
                          QStringLiteral("/d:") + PrgIni().RootDir + QStringLiteral("Help/"),
                          QStringLiteral("/autologin")};
    if (!topic.isEmpty())
        arguments << QStringLiteral("/c:") + topic;
    return arguments;
}

bool TBorvikaSugo::SendToRunning(const QString& macro)
{
    QLocalSocket socket;
    socket.connectToServer(KnowledgeBaseSocket());
    if (!socket.waitForConnected(ConnectMilliseconds))
        return false;
    socket.write((KnowledgeBaseTopic + u'\n' + macro + u'\n').toUtf8());
    socket.waitForBytesWritten(ConnectMilliseconds);
    socket.disconnectFromServer();
    return true;
}

void TBorvikaSugo::Sugo()
{
    Open(TopicId);
}

void TBorvikaSugo::Ismer()
{
    Open(QString());
}

void TBorvikaSugo::Open(const QString& topic)
{
    if (SendToRunning(topic))
        return;
    if (const QString refusal = programExists_ ? CodeFileRefusal(programPath_) : QString(); !refusal.isEmpty())
        return PrfStd().Alert(refusal);
    // Asked for help, the user learns why none opens.
    if (!programExists_ || !StartDetached(programPath_, Arguments(topic), PrgIni().ProgramDir))
        PrfStd().MessageBox(Tr(QStringLiteral("rsNoKnowledgeBase=A BORVIKA Ismerettár nincs telepítve!")),
                            mtInformation, mbOK, 0);
}

void TBorvikaSugo::Honlap()
{
    if (HomePageHook())
        HomePageHook()();
}

void TBorvikaSugo::Nevjegy()
{
    if (AboutHook())
        AboutHook()();
}
