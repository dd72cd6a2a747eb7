// "Cikk változat adatai": the component lines of one product item, which
// articles in which quantity at which price make up the variant the item
// delivers. The caller hands the lines in and takes them back confirmed;
// the window keeps nothing in files. A line's serial numbers are a table
// of the caller's, named by the line's handle.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class TCikkLista;
class TTopFile;
class TTopMan;
class TXButton;
class TXGrid;

// One component line as the window edits it: code, name, quantity, price
// per oszto units, two texts and the handle of its serial table (n is the
// caller's table n - 1, 0 none).
#pragma pack(push, 1)
struct TVariantLine {
    char kod[8];
    char nev[40];
    float menny;
    float ar;
    uint16_t oszto;
    char szoveg1[15];
    char szoveg2[50];
    uint32_t serials;
};
#pragma pack(pop)
static_assert(sizeof(TVariantLine) == 127);

class TVariaForm : public QDialog {
    Q_OBJECT
public:
    enum TColumn { cKod = 0, cNev, cMenny, cAr, cOszto, cSzoveg1, cSzoveg2 };

    TVariaForm(QWidget* owner, TTopMan& man);
    ~TVariaForm() override;

    // The value of a line: quantity x price per divisor units; a line
    // without a divisor adds nothing.
    static double LineValue(double quantity, double price, double divisor);

    // The lines, the voucher's warehouse (6) and type, the item quantity,
    // the serial file (none without serial numbers) and the caller's serial
    // tables; the grid starts editing.
    void Start(const std::vector<TVariantLine>& lines, const QByteArray& warehouse, uint8_t voucherType,
               float itemQuantity, TTopFile* bizmin, std::vector<std::vector<vouchers::TBatchEntry>>* serialTables);
    // The grid's lines, an empty new last line left out.
    std::vector<TVariantLine> Lines();

    // 1 confirmed, 2 cancelled.
    int Result = 2;

    TXGrid* termek = nullptr;
    QLabel* Netto = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The sum of the lines' values, shown in "Nettó érték".
    double Total() const;
    void ShowTotal();
    bool termekMezoExit(int col, int row);
    void termekLista(int col, int row);
    // "&Gyáriszám": the serial numbers of the current line.
    void GyariszamClick();
    void RendbenClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    double CellNumber(int col, int row) const;
    bool RowBlank(int row) const;
    void TakeListChoice();

    TTopMan& man_;
    TTopFile* bizmin_ = nullptr;
    std::vector<std::vector<vouchers::TBatchEntry>>* serialTables_ = nullptr;
    QByteArray warehouse_;
    uint8_t voucherType_ = 0;
    float itemQuantity_ = 0;
    std::array<TVariantLine, vouchers::kMaxItems> block_{};
    QPointer<TCikkLista> articleList_;
    schema::CTORZS_Record chosenArticle_{};
    int listRow_ = 0;
};
