/*
 * Connects the store for a test and supplies short helpers that read and fill its tables. The
 * readers share one path: get the query, bind, open, read, close. Parameters are counted from 1
 * and result columns from 0, which is why the binding loops add one to the index.
 */
#include "tests/tools/kova/kit/KovaFixture.h"

#include <algorithm>

#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QDateTime>

namespace kovatest {

int Scalar(kova::data::TKovaDM& dm, const QString& sql, const std::vector<int>& values)
{
    kova::data::KovaQueryPtr query = dm.GetQuery(sql);
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    query->Open();
    // Read without asking Eof first, so the statement has to yield a row; a COUNT or MAX without
    // grouping does so even on an empty table.
    const int value = query->Int(0);
    query->Close();
    return value;
}

std::vector<int> Column(kova::data::TKovaDM& dm, const QString& sql, const std::vector<int>& values)
{
    kova::data::KovaQueryPtr query = dm.GetQuery(sql);
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    query->Open();
    std::vector<int> column;
    for (; !query->Eof(); query->Next())
        column.push_back(query->Int(0));
    query->Close();
    return column;
}

std::vector<int> SortedFirstColumn(const kova::data::KovaQueryPtr& query)
{
    query->Open();
    std::vector<int> ids;
    for (; !query->Eof(); query->Next())
        ids.push_back(query->Int(0));
    query->Close();
    // Sorting lets a test compare the IDs without depending on the order in which the statement
    // returns them.
    std::sort(ids.begin(), ids.end());
    return ids;
}

int InsertReport(kova::data::TKovaDM& dm, const QString& subject)
{
    kova::data::KovaQueryPtr insert = dm.GetQuery(QStringLiteral(
        "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
        "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, 1, 1, 0, 1, ?, ?, -1, -1, 0, 0, -1, 1, -1, -1)"));
    insert->BindDateTime(2, QDateTime::currentDateTime());
    insert->BindText(3, subject);
    return dm.ExecInsertNewID(*insert, kova::data::KovaTable::REPORTS, 1);
}

int AddReportVersion(kova::data::TKovaDM& dm, int reportId, int minutes, int userId)
{
    // The number is fetched first because it is both bound into the row and returned to the
    // caller.
    const int version = dm.NextReportVersion(reportId);
    kova::data::KovaQueryPtr insert = dm.GetQuery(QStringLiteral(
        "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Notes, ActType, Priority, AssignID, DueDate, "
        "Minute, Level) VALUES (?, ?, ?, ?, ?, 2, 1, 1, ?, ?, 0)"));
    insert->BindInt(1, reportId);
    insert->BindInt(2, version);
    insert->BindDateTime(3, QDateTime::currentDateTime());
    insert->BindInt(4, userId);
    insert->BindBlob(5, QByteArray());
    // Literals take no parameter number: ActType, Priority and AssignID are written into the
    // statement, so DueDate, the ninth column, is parameter 6 and Minute is 7.
    insert->BindDateTime(6, kova::data::NoDate());
    insert->BindInt(7, minutes);
    insert->Exec();
    return version;
}

}  // namespace kovatest

void KovaTest::SetUp()
{
    // The record files have to be in place before a derived fixture opens views over them. With
    // the default empty list this step is skipped and the store alone is connected.
    if (!recordFiles_.isEmpty()) {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), recordFiles_);
    }
    dm_.Connect(true);
}
