// One import run over a loaded sheet: its header row found by the column
// list's texts, its counters and logs, the vouchers or articles it writes
// into the company chosen for it. No window: the program's window drives it
// and shows what it tells.
#pragma once

#include "base/core/CodePage.h"
#include "tools/zuv/ZuvFiles.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class TCtkiegx;
class TF1Book6;
class TTopMan;

namespace schema {
struct BIZFEJ_Record;
struct CTORZS_Record;
}

namespace zuv {

// A cell's text into a fixed record field, cut or blank-padded (Windows-1250).
template <int N>
void PutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(N).leftJustified(N, ' ');
    std::memcpy(field, bytes.constData(), N);
}
template <int N>
QByteArray Padded(const QString& text)
{
    return ToCp1250(text).left(N).leftJustified(N, ' ');
}

constexpr int kFailedColour = 255;     // red
constexpr int kFilledColour = 65535;   // yellow

// An extension-field column of the column list ("FieldDef[ABC]=header").
struct TZuvFieldDef {
    QByteArray Code;  // 3 characters
    QString Header;
    int Kind = 0;     // 1 article, 2 partner, 3 voucher header
    char Type = ' ';
};

// The folders and year of a run put into the program settings, and the
// start-up of the company's parameters for them.
void OpenCompany(const QString& programDir, const QString& dataDir, const QString& yearText);

class TZuvRun {
public:
    TZuvRun(TF1Book6& sheet, QStringList columns);
    ~TZuvRun();
    TZuvRun(const TZuvRun&) = delete;
    TZuvRun& operator=(const TZuvRun&) = delete;

    TZuvTarget Target = TZuvTarget::None;
    // "Cikkód képzés a cikk nevéből".
    bool CodeFromName = false;

    // Sets the header row and key column (1-based) from the first cell,
    // column by column, that equals the text exactly; raises
    // EBorvikaException naming the column when there is none.
    void FindHeader(const QString& headerText);
    int HeaderRow() const { return headerRow_; }
    int KeyColumn() const { return keyColumn_; }
    int LastKeyRow() const { return lastKeyRow_; }
    // The row's cell under the header (compared trimmed, taken only when
    // the header cell equals it untrimmed), a leading apostrophe dropped.
    QString CellByHeader(int row, const QString& headerText) const;
    // CellByHeader of the column list's line, trimmed.
    QString Cell(int row, int line) const;
    int ColumnOfHeader(const QString& headerText) const;
    const QStringList& Columns() const { return columns_; }

    // The run over the company opened for it (OpenCompany): logs, counters
    // and the extension-field columns made afresh. Raises EBorvikaException
    // for an extension field FIELDEF lacks or one of another table.
    void BeginRun(TTopMan& tables);
    void EndRun();
    void ImportVouchers();
    void ImportArticles();

    int NewCount = 0, ModifiedCount = 0, FailedCount = 0;
    QStringList ErrorLog, EventLog;
    const std::vector<TZuvFieldDef>& FieldDefs() const { return fieldDefs_; }
    // Each processed row: its key text and number.
    std::function<void(const QString& key, int row)> OnProgress;

    void LogError(int row, const QString& data, const QString& reason);
    void LogEvent(int row, const QString& data, const QString& event);
    void ColourRow(int row, int colour);
    void ShowProgress(const QString& key, int row);

    // The article of a sheet row built and written; false with the row
    // counted failed (logged and coloured) when it was refused. With
    // forVoucher the voucher import's caller writes without counting.
    bool ImportArticleRow(schema::CTORZS_Record& article, int row, bool forVoucher = false);

private:
    void LoadFieldDefs();
    bool BuildArticleRow(schema::CTORZS_Record& article, int row, bool forVoucher);
    class TVoucherImport;
    bool ReadArticleGroup(schema::CTORZS_Record& article, int row, int line, const QString& data);
    bool SaveArticle(schema::CTORZS_Record& article, bool exists, int row, bool forVoucher, bool supplementGiven,
                     float minimum, float maximum, const QString& data);
    void SaveArticleExtension(int row, const schema::CTORZS_Record& article, bool supplementGiven, float minimum,
                              float maximum);
    void SaveExtension(int kind, const QByteArray& key, int row);
    // The word indexes of what the committed voucher wrote extension fields
    // for; a partner code empty when none was made.
    void ReindexAfterCommit(const QByteArray& partnerCode, const schema::BIZFEJ_Record& header);
    TCtkiegx& Extension(int kind);

    TF1Book6& sheet_;
    QStringList columns_;
    int headerRow_ = -1, keyColumn_ = -1, lastKeyRow_ = 1;
    // The header row's column of each header text asked for, found once per
    // header row (-1 when none).
    mutable QHash<QString, int> columnOf_;
    TTopMan* tables_ = nullptr;
    std::vector<TZuvFieldDef> fieldDefs_;
    std::unique_ptr<TCtkiegx> extensions_[3];
    // Why ImportArticleRow refused the row last.
    QString lastArticleError_;
};

// Stores a cell's text into the extension record's field by its type letter.
void SetKiegValue(TCtkiegx& extension, const TZuvFieldDef& field, const QString& text);

} // namespace zuv
