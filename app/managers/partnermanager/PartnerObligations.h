// A partner's standing obligations (UGYKOT) as the obligations page edits
// them: the rows shown for the stored records, the checks of a cell left,
// the contract balance of a job number, and the save of the whole grid.
//
// The save replaces the partner's stored rows by the grid's in one
// transaction. Inside it the stored rows are read again and compared, byte
// for byte, with the ones the grid was loaded from: another workstation's
// save in between refuses this one, so neither loses the other's rows. A
// new row gets the partner's highest id + 1, taken there; a stored row keeps
// its id, so its attached files (FILEXX, kind 3) stay with it, and the files
// of a row removed from the grid go with the row.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYKOT.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TDMFkw32;
class TTopFile;
class TTopMan;

namespace partnermanager {

enum TObligationColumn : int {
    ocBiztip, ocKontir, ocMunkaszam, ocRaktar, ocCikk, ocMeroallas, ocMenny, ocMe, ocEgysegar, ocKezdete, ocVege,
    ocMegjegyzes, ocCsop, ocStat, ocModosito, ocDeviza
};
constexpr int kObligationColumns = 16;
// The default row and the kept column widths cover the columns before "Deviza".
constexpr int kObligationLayoutColumns = 15;
// The default row's texts are cut to this length.
constexpr int kDefaultCellLength = 20;
// The kind of a row's entries in FILEXX; their key is the row id.
constexpr quint8 kObligationFileKind = 3;
constexpr int kObligationFileKeyLength = 20;

QStringList ObligationCaptions();

using TObligationCells = std::array<QString, kObligationColumns>;

// A row of the grid: its cells and, for a stored row, its id.
struct TObligationRow {
    TObligationCells cells;
    std::optional<int32_t> id;
};

// The owner key of a row's files.
QByteArray ObligationFileKey(int32_t id);

// What leaving the article cell sets in its row.
struct TArticleCells {
    bool found = false;
    QString unit;
    std::optional<QString> quantity;  // only when the row's quantity is 0
    QString price;
};

class TPartnerObligations {
public:
    // The records go through data's files; obligations is the UGYKOT handle
    // the grid is read and saved through (data's by default); articles are
    // read through ownTables.
    TPartnerObligations(TDMFkw32& data, TTopMan& ownTables, TTopFile* obligations = nullptr);

    // The partner's stored records in key order.
    std::vector<schema::UGYKOT_Record> Stored(const QByteArray& partner);
    // The cells of a stored record; missingArticle receives its article code
    // when the article is not in CTORZS ("Me." empty, the price of an empty
    // article record).
    TObligationCells CellsOf(const schema::UGYKOT_Record& record, QString& missingArticle);

    // The contract value of the record's job number in force on the date
    // less the partner's outgoing items under that job number; 0 without
    // ERT szerzcsop or such a contract.
    double MeterBalance(const schema::UGYKOT_Record& record, const PackedDate& date);

    // The checks of a cell left: "Biz.tip" 0-14, "Kontír" a stored movement
    // code, "Munkaszám" and "Raktár" empty or stored, "Cikk-kód" a stored
    // article; any other column takes what it is given.
    bool CellAccepted(int col, const QString& text);
    // The article's unit, its base quantity when the row has none, and its
    // list price.
    TArticleCells ArticleCells(const QString& article, const QString& quantity);

    // The first row (from 0) with an empty "Biz.tip" or "Kontír" and that
    // column; rows left blank are not saved and not named.
    std::optional<std::pair<int, int>> FirstUnsavable(const std::vector<TObligationRow>& rows) const;
    // Replaces the partner's stored rows by the rows. loaded are the stored
    // records the rows were loaded from; when the store no longer holds
    // exactly those, EBorvikaException "A partner kötelezettségeit közben
    // módosították" and nothing changes. A failed write raises with the
    // engine's text and nothing changes. False when no transaction could
    // begin (the engine showed why).
    bool Save(const QByteArray& partner, const std::vector<schema::UGYKOT_Record>& loaded,
              const std::vector<TObligationRow>& rows);

    static bool IsBlank(const TObligationCells& cells);
    static QString ChangedMeanwhileText();

private:
    schema::UGYKOT_Record RecordOf(const QByteArray& partner, const TObligationRow& row,
                                   const std::vector<schema::UGYKOT_Record>& loaded) const;
    bool ReadArticle(const QString& code, schema::CTORZS_Record& article);

    // Opened at its first use: a window without the file still opens.
    TTopFile& ObligationFile();

    TDMFkw32& data_;
    TTopMan& ownTables_;
    TTopFile* obligations_;
};

} // namespace partnermanager
