/*
 * Sets up and takes down a complete working environment for window tests, and gives them short
 * ways to fill, query and compare the store. SetUp builds an installation on disk, then the
 * service object on top of it, then the widget that owns the windows; TearDown goes back in the
 * opposite order. The helpers that add records go through the program's own data classes on com_'s
 * store, while Scalar, Exec and Export reach it by SQL. WaitUntil and Wait keep the event loop
 * turning, since the test has no running loop of its own.
 */
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

using kova::data::KovaQueryPtr;

void KovaWindowTest::SetUp()
{
    // The application object comes first because Qt needs it before any QWidget, and owner_ is
    // one.
    TestApplication();
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                         QStringLiteral("PPNODE.BDT")});
    for (int32_t id = 1; id <= 4; ++id)
        kovatest::AddUser(installation_, id, QStringLiteral("user%1").arg(id), QStringLiteral("Felhasználó %1").arg(id),
                          QStringLiteral("user%1@example.com").arg(id));
    boxes_ = std::make_unique<TMessageBoxAnswerer>();
    com_ = std::make_unique<kova::common::TKovaCom>();
    com_->SetSession(1, "07", true);
    owner_ = std::make_unique<QWidget>();
    com_->SetFormOwner(owner_.get());
}

void KovaWindowTest::TearDown()
{
    // The service object is told to forget the owner before the widget dies, so it holds no
    // dangling pointer. Deleting the owner then deletes its child windows while the service object
    // they use still exists.
    com_->SetFormOwner(nullptr);
    owner_.reset();
    com_.reset();
    boxes_.reset();
}

int KovaWindowTest::Scalar(const QString& sql, const std::vector<int>& values)
{
    return kovatest::Scalar(com_->DM(), sql, values);
}

void KovaWindowTest::Exec(const QString& sql, const std::vector<int>& values)
{
    KovaQueryPtr query = com_->DM().GetQuery(sql, true);
    // Parameters are numbered from 1, so values[0] goes to parameter 1.
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    query->Exec();
}

QString KovaWindowTest::Export(const QStringList& tables)
{
    QString text;
    for (const QString& table : tables) {
        text += table + QLatin1Char('\n');
        KovaQueryPtr query = com_->DM().GetQuery(QStringLiteral("SELECT * FROM kova.%1 ORDER BY 1, 2").arg(table));
        query->Open();
        for (; !query->Eof(); query->Next()) {
            QStringList cells;
            for (int column = 0; column < query->FieldCount(); ++column)
                cells << (query->IsNull(column) ? QStringLiteral("null") : QString::fromLatin1(query->Blob(column).toHex()));
            text += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        query->Close();
    }
    return text;
}

bool KovaWindowTest::WaitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(10000);
    // The condition is tested before the deadline and before events are processed: one that
    // already holds returns at once.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void KovaWindowTest::Wait(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // With 0 the deadline has already expired, so no events are processed.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

int KovaWindowTest::AddProject(const QString& name, int contactId)
{
    return kova::data::TKovaProjects(com_->DM()).InsertProject(name, contactId, QString(), QString());
}

int KovaWindowTest::AddArea(int projectId, const QString& name)
{
    return kova::data::TKovaProjects(com_->DM()).InsertArea(projectId, name, QString(), kova::data::NoDate(), -1, 1);
}

int KovaWindowTest::AddReport(int projectId, int areaId, const QString& subject)
{
    return kova::data::TKovaReports(com_->DM(), com_->Caches())
        .InsertReport(projectId, areaId, 0, subject, -1, -1, 0, -1, 1, -1, -1);
}

void KovaWindowTest::AsUser(int userId, const std::function<void()>& writes)
{
    kova::data::TKovaDM& dm = com_->DM();
    const int current = dm.CurrentUserID;
    dm.CurrentUserID = userId;
    try {
        writes();
    } catch (...) {
        // The user is put back on this path too: without it, a write that throws would leave later
        // writes running under the wrong user.
        dm.CurrentUserID = current;
        throw;
    }
    dm.CurrentUserID = current;
}

int KovaWindowTest::AddMessage(int senderId, int assignId, int projectId, const QString& subject, int typeId)
{
    int messageId = -1;
    AsUser(senderId, [&] {
        kova::data::TKovaMessages messages(com_->DM(), com_->Caches());
        // Three steps that build on each other: the message gives the ID its version needs, and
        // the version's number is then set on the message. All of them run as the sender.
        messageId = messages.InsertMessage(typeId, projectId, assignId);
        const int version = messages.AddMessageVersion(messageId, assignId, QStringLiteral("szöveg"), subject);
        messages.SetMessageVersion(messageId, version, assignId);
    });
    return messageId;
}
