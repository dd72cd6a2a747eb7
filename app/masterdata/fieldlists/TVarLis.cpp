/*
 * Offers the user-defined field codes in a list and reports the one picked. The constructor fills
 * the list once, from the caller's file or from one it opens itself, so the dialog is ready before
 * it is shown. Afterwards the caller reads Chosen and ChosenCode.
 */
#include "app/masterdata/fieldlists/TVarLis.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/common/ListViewChooser.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"

#include <memory>

TVarLis::TVarLis(QWidget* owner, TTopFile* fieldDefs) : QDialog(owner)
{
    setObjectName(QStringLiteral("VarLis"));
    setWindowTitle(QStringLiteral("Változók listája"));
    resize(330, 300);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    Lista = frame.lista;
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    Lista->AddColumn(QStringLiteral("Változó"), 60);
    Lista->AddColumn(QStringLiteral("Forrás"), 70);
    Lista->AddColumn(QStringLiteral("Megnevezés"), 120);
    Lista->AddColumn(QStringLiteral("T"), 20);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TVarLis::BtnRendben1Click);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TVarLis::BtnPardon1Click);
    connect(Lista, &QAbstractItemView::doubleClicked, this, &TVarLis::BtnRendben1Click);
    if (fieldDefs != nullptr) {
        Fill(*fieldDefs);
    } else {
        // A local object is enough: Fill copies all it needs into the list, and the file is not
        // used later.
        TTopFile own(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        Fill(own);
    }
    CentreForm(this);
}

void TVarLis::Fill(TTopFile& fieldDefs)
{
    TFieldDef def{};
    uint8_t key[engine::kMaxKeyLength] = {};
    QByteArray previous;
    for (uint16_t step = engine::op::kGetFirst; QuietOp(fieldDefs, step, &def, sizeof def, 1, key);
         step = engine::op::kGetNext) {
        const QByteArray code = DefCode(def);
        // Reading by key 1 brings equal codes one after the other, so comparing with the last code
        // is enough to drop repeats. Another key order would let them through.
        if (code == previous)
            continue;
        previous = code;
        Lista->AddItem(ledger::GetText(def.Azon, 3),
                       {ledger::GetText(def.Filename, 8), DefCaption(def), QString(QChar::fromLatin1(def.Tip))});
    }
    Lista->SetItemCount(Lista->ItemCount());
    if (Lista->ItemCount() > 0)
        Lista->SetItemIndex(0);
}

QString TVarLis::ChosenCode() const
{
    const int row = Lista->ItemIndex();
    return row < 0 ? QString() : Lista->ItemText(row, 0);
}

void TVarLis::BtnRendben1Click()
{
    // The dialog is accepted even with no row selected, as in an empty list; Chosen, not the
    // dialog result, tells whether there is a code.
    Chosen = Lista->ItemIndex() >= 0;
    accept();
}

void TVarLis::BtnPardon1Click()
{
    Chosen = false;
    reject();
}
