/*
 * Lists the stored conversions that have a formula and returns the formula of the selected one.
 * The constructor does all the reading through Fill, from the file passed in or from one it opens
 * itself, so the list is complete before the window is shown. The buttons then record in Chosen
 * whether a row was taken, and the caller checks Chosen before it asks ChosenFormula.
 */
#include "app/masterdata/unitwindows/TMertekAtszamitasLista.h"

#include "app/masterdata/unitwindows/ArticleUnits.h"
#include "app/picklists/common/ListViewChooser.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

TMertekAtszamitasLista::TMertekAtszamitasLista(QWidget* owner, TTopFile* mennyi) : QDialog(owner)
{
    setObjectName(QStringLiteral("MertekAtszamitasLista"));
    setWindowTitle(QStringLiteral("Képletek listája"));
    resize(420, 300);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    lista = frame.lista;
    BtnRendben1 = frame.BtnRendben;
    BtnPardon1 = frame.BtnPardon;
    NameObjects({{BtnRendben1, "BtnRendben1"}, {BtnPardon1, "BtnPardon1"}});
    lista->AddColumn(QStringLiteral("Mértékegységek"), 110);
    lista->AddColumn(QStringLiteral("Cikk"), 80);
    lista->AddColumn(QStringLiteral("Képlet"), 200);
    connect(BtnRendben1, &QAbstractButton::clicked, this, [this] {
        // On an empty list there is no current row, so the dialog is accepted with Chosen still
        // false.
        Chosen = lista->ItemIndex() >= 0;
        accept();
    });
    connect(BtnPardon1, &QAbstractButton::clicked, this, [this] {
        Chosen = false;
        reject();
    });
    // Clicks the button instead of calling accept(), so that Chosen is set on this way too.
    connect(lista, &QAbstractItemView::doubleClicked, BtnRendben1, &QAbstractButton::click);
    if (mennyi != nullptr) {
        Fill(*mennyi);
    } else {
        // The file object lives only in this block; the rows are copied into the list and need no
        // open file afterwards.
        TTopFile own(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
        Fill(own);
    }
    CentreForm(this);
}

// Walks the file from its first record along key 0 and stops at the first call that fails, which
// is also how the end of the file shows.
void TMertekAtszamitasLista::Fill(TTopFile& mennyi)
{
    schema::MENNYI_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (uint16_t step = engine::op::kGetFirst; QuietOp(mennyi, step, &record, sizeof record, 0, key);
         step = engine::op::kGetNext) {
        const QString formula = units::FormulaText(record);
        // Records with a blank formula have nothing to copy; the continue still passes through the
        // loop's step, so the next read is a get-next.
        if (formula.trimmed().isEmpty())
            continue;
        // The codes are fixed-width fields, hence the explicit lengths 2 and 8. Codes "kg" and "t
        // " give the line "kg->t ", with the padding kept.
        lista->AddItem(FromCp1250(QByteArray(record.kod1, 2)) + QStringLiteral("->") + FromCp1250(QByteArray(record.kod2, 2)),
                       {FromCp1250(QByteArray(record.cikk, 8)), formula});
    }
    lista->SetItemCount(lista->ItemCount());
    if (lista->ItemCount() > 0)
        lista->SetItemIndex(0);
}

QString TMertekAtszamitasLista::ChosenFormula() const
{
    const int row = lista->ItemIndex();
    // Column 0 holds the unit pair and 1 the article, so the formula is column 2; the order of the
    // texts in Fill must match.
    return row < 0 ? QString() : lista->ItemText(row, 2);
}
