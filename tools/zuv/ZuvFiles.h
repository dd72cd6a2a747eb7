// What the import program reads and writes around a run: its column list
// (ZUV.INI), its command line, the semicolon files it loads into a sheet and
// the event log it leaves behind.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TF1Book6;

namespace zuv {

// The roles of the column list: a line's index in ZUV.INI.
enum TZuvLine : int {
    kVoucherId = 0, kPaymentMode = 1, kDueDate = 2, kReference = 3, kReceiptDate = 4, kFulfilmentDate = 5,
    kPostingDate = 6, kPartnerCode = 7, kWarehouse = 8, kForeignNumber = 9, kMovementCode = 10, kAccount1 = 11,
    kAccount2 = 12, kHomeAmount = 13, kForeignAmount = 14, kCurrency = 15, kArticle = 16, kUnit = 17,
    kQuantity = 18, kJobNumber = 19, kStatus = 20, kVatRows = 21, kItemText = 22, kSerials = 23,
    kPartnerName = 24, kPostalCode = 25, kCity = 26, kStreet = 27, kTaxNumber = 28, kArticleName = 29,
    kArticleForeignCode = 30, kStockKept = 31, kArticleVat = 32, kTariff = 33, kBarCode = 34,
    kNewPartnerCode = 35, kArticleCode = 36, kQualification = 37, kIntegerField = 38, kNewJobCode = 39,
    kNewJobName = 40, kGroup1 = 41, kGroup2 = 42, kGroup3 = 43, kUnitPrice = 44, kMinimumStock = 45,
    kMaximumStock = 46,
    kColumnRoleCount = 47,
};

constexpr int kMaxColumnLines = 256;

// The lines of the column list (at most 256, each cut to 255 characters);
// none when the file cannot be opened.
std::optional<QStringList> LoadColumnNames(const QString& fileName);
// Where the column list is: the installation's program folder first, then
// the folder of the executable.
QString ColumnListFile(const QString& programDir, const QString& executableDir);

// The value of the first argument that begins with the switch (letter case
// as given), else the default.
QString GetSwitchValue(const QStringList& arguments, const QString& switchText, const QString& defaultValue);

enum class TZuvTarget { None, Vouchers, Articles, Partners };

struct TZuvSwitches {
    QString SourceFile, DataDir, YearText, ProgramDir;
    bool Autorun = false;
    TZuvTarget Target = TZuvTarget::None;
};
// The seven switches over the fields' current values.
TZuvSwitches ReadSwitches(const QStringList& arguments, const TZuvSwitches& current);

// The year field's value as the two-digit business year: one digit gets a
// leading "0", three keep their first two.
QString TwoDigitYear(int value);

// The name the previous log takes: the log's name, ".~" and the first
// four-digit counter whose name is free; empty when all are taken.
QString FreeLogBackupName(const QString& logFile);
// Moves an existing log aside and writes the lines (UTF-8, CR LF); false
// when the file cannot be written.
bool SaveEventLog(const QString& logFile, const QStringList& lines);

// Fills the sheet from a semicolon file: line n, field m at row n, column m
// (both from 1). A field that opens with a quote runs to its closing quote
// ("" being one quote) and may hold ";" and line breaks. The text is UTF-8
// when it is valid UTF-8, else Windows-1250. False when it cannot be opened.
bool LoadCsv(TF1Book6& book, const QString& fileName);

} // namespace zuv
