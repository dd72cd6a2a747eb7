/*
 * Sets up and clears away the event windows around each test and gives the tests short ways to
 * create types and areas and to compare tables. SetUp installs the windows on the service object
 * made by the base fixture, and TearDown removes the views still open before that object goes. The
 * creating helpers write through the service object's caches and data module, then reset the type
 * caches they touched, so windows opened later see the new rows.
 */
#include "tests/tools/kova/event/EventWindowsFixture.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/event/InstallEventWindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void KovaEventWindowsTest::SetUp()
{
    KovaEventTest::SetUp();
    kova::event::InstallEventWindows(*com_);
}

void KovaEventWindowsTest::TearDown()
{
    // Guarded pointers, because deleting one view may take another with it; that entry then turns
    // null, and deleting null does nothing.
    QList<QPointer<QWidget>> views;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("frmReport"))
            views << window;
    for (const QPointer<QWidget>& view : views)
        delete view.data();
    KovaEventTest::TearDown();
}

QStringList KovaEventWindowsTest::Dump(const QStringList& tables)
{
    QStringList rows;
    for (const QString& table : tables) {
        kova::data::KovaQueryPtr query = com_->DM().GetQuery(QStringLiteral("SELECT * FROM kova.%1").arg(table));
        query->Open();
        QStringList lines;
        for (; !query->Eof(); query->Next()) {
            QStringList cells;
            // NULL becomes "-", which hex digits can't produce, so it stays distinct from an empty
            // value. Other cells join the raw bytes in hex with the value read as a date.
            for (int column = 0; column < query->FieldCount(); ++column)
                cells << (query->IsNull(column) ? QStringLiteral("-") : QString::fromLatin1(query->Blob(column).toHex()) +
                                                                          query->DateTime(column).toString(Qt::ISODate));
            lines << table + u':' + cells.join(u'|');
        }
        query->Close();
        // The SELECT has no ORDER BY, so the rows are sorted within each table to make two dumps
        // comparable.
        lines.sort();
        rows << lines;
    }
    return rows;
}

int KovaEventWindowsTest::NewAreaType(const QString& name, const std::vector<int>& reportTypes)
{
    kova::data::TKovaTypeCaches& types = com_->Caches().Types;
    const int areaType = types.InsertAreaType(name, QString(), -1);
    for (int reportType : reportTypes)
        types.AddAreaTypeReportType(areaType, reportType);
    // Reset only after the last link is added, so the next read of the cache finds the type with
    // all its event types.
    types.ResetAreaTypes();
    return areaType;
}

int KovaEventWindowsTest::NewReportType(const QString& name, int formId)
{
    const int type = com_->Caches().Types.InsertReportType(name, QString(), -1, formId, 0);
    com_->Caches().Types.ResetReportTypes();
    return type;
}

int KovaEventWindowsTest::NewArea(const QString& name, int areaTypeId)
{
    return kova::data::TKovaProjects(com_->DM()).InsertArea(project_, name, QString(), QDateTime(), areaTypeId, 1);
}
