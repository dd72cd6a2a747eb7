// The rules of the spreadsheet exchange, no widgets: the data items of the
// three lists, the columns of a header row, the one data item a column
// takes, and the run that writes, row by row, each dropped item's value of
// the row's article, voucher or partner into the row's cell. The company's
// record files are only read.
//
// Rows and columns are plain numbers: a header past column 255 or a row past
// 65 535 is written where it stands, never onto another cell.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace sheetservice {

enum TItemKind : int { ItemArticle = 0, ItemVoucher = 1, ItemPartner = 2 };

// The built-in items of a list, in index order.
const QStringList& BuiltInItems(TItemKind kind);
// A built-in item's identifier: "@@" and the character of its index.
QByteArray BuiltInId(int index);

struct TColumn {
    int Row = 0;
    int Col = 0;
    QString Header;
    bool HasItem = false;
    QByteArray Id;
    TItemKind Kind = ItemArticle;
    QString Format;  // the number format chosen for the column
};

// The columns of the header row: its non-empty cells from column 1 to the
// last column in use.
std::vector<TColumn> HeaderColumns(const TF1Book6& book, int row);
// A column takes one data item; a second one is refused (false).
bool DropItem(TColumn& column, const QByteArray& id, TItemKind kind, const QString& format);

// The key columns chosen (0: none).
struct TKeyColumns {
    int Article = 0;
    int Voucher = 0;
    int Partner = 0;
    bool Any() const { return Article || Voucher || Partner; }
};

// The window's record files, all read-only.
class TEx01DM {
public:
    TEx01DM();
    ~TEx01DM();
    TEx01DM(const TEx01DM&) = delete;
    TEx01DM& operator=(const TEx01DM&) = delete;

    TTopFile* Ctorzs() const { return ctorzs_; }
    TTopFile* Ugyfel() const { return ugyfel_; }
    TTopFile* Bizfej() const { return bizfej_; }
    TTopFile* Szalit() const { return szalit_; }
    TTopFile* Vevokx() const { return vevokx_; }
    TTopFile* Specar() const { return specar_; }
    TTopFile* Fieldef() const { return fieldef_; }
    TTopFile* Ctkieg() const { return ctkieg_; }
    TTopFile* Utkieg() const { return utkieg_; }

private:
    std::unique_ptr<TTopMan> man_;
    TTopFile *ctorzs_, *ugyfel_, *bizfej_, *szalit_, *vevokx_, *specar_, *fieldef_, *ctkieg_, *utkieg_;
};

// Writes the values of every row from 1 to the last used one that has a
// key cell filled and whose keys find their records; returns how many rows
// were written. Nothing without a key column. step is told each row.
int ProcessRows(TEx01DM& data, TF1Book6& book, const TKeyColumns& keys, const std::vector<TColumn>& columns,
                const std::function<void(int row)>& step = {});

} // namespace sheetservice
