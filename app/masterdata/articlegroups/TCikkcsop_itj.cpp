/*
 * Fills a two-column list of codes and names from the article file or the partner file and hands
 * back the chosen code. The caller runs one of the Fill methods, which replace the rows, and shows
 * the dialog. BtnRendbenClick stores the choice in ChosenCode and Result, while event() keeps
 * Result in step with showing, activating and hiding the window.
 */
#include "app/masterdata/articlegroups/TCikkcsop_itj.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/common/ListViewChooser.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QEvent>
#include <QIcon>

using ledger::GetText;

TCikkcsop_itj::TCikkcsop_itj(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Cikkcsop_itj"));
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    resize(360, 320);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    Lista = frame.lista;
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    Lista->AddColumn(QStringLiteral("Kód"), 65);
    Lista->AddColumn(QStringLiteral("Megnevezés"), 250);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TCikkcsop_itj::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Lista, &QAbstractItemView::doubleClicked, this, &TCikkcsop_itj::BtnRendbenClick);
    CentreForm(this);
}

void TCikkcsop_itj::AddRow(const QByteArray& code, const QString& name)
{
    Lista->AddItem(GetText(code.constData(), int(code.size())), {name});
    Lista->SetItemCount(Lista->ItemCount());
}

void TCikkcsop_itj::FillArticles(const QString& caption, TTopFile& articles, const QString& filter)
{
    setWindowTitle(caption);
    Lista->ClearItems();
    // The file object belongs to the caller, so its filter and its ErrorMsg setting are noted here
    // and put back at the end. A new way out of this method would have to restore both as well.
    const QString previous = articles.Where();
    articles.SetWhere(filter);
    schema::CTORZS_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const bool errors = articles.ErrorMsg;
    // The loop ends on a call that fails, which is also how the end of the file shows itself;
    // messages are off so that this normal end raises none.
    articles.ErrorMsg = false;
    articles.DataLen = sizeof record;
    for (bool found = articles.btrv(filtered_op::kStepFirst, &record, 0, key); found && articles.Status == 0;
         found = articles.btrv(engine::op::kStepNextExtended, &record, 0, key)) {
        // DataLen is set again before the next step, because a call can leave the length it
        // returned there.
        articles.DataLen = sizeof record;
        AddRow(QByteArray(record.ckod, 8), GetText(record.cnev, 40));
    }
    articles.ErrorMsg = errors;
    articles.SetWhere(previous);
}

void TCikkcsop_itj::FillGroups(const QString& caption, TTopFile& articles)
{
    FillArticles(caption, articles, QStringLiteral("(isz=9) and (stat>0)"));
}

void TCikkcsop_itj::FillStatNumbers(const QString& caption, TTopFile& articles)
{
    FillArticles(caption, articles, QStringLiteral("(isz<2) and (stat>0)"));
}

// Walks the whole partner file in the order of key 0 and tests the records here instead of setting
// a filter. A partner can be of several kinds at once, so the warehouse kind is tested as a bit of
// kapcs.
void TCikkcsop_itj::FillWarehouses(const QString& caption, TTopFile& partners)
{
    setWindowTitle(caption);
    Lista->ClearItems();
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (uint16_t op = engine::op::kGetFirst; QuietOp(partners, op, &partner, sizeof partner, 0, key);
         op = engine::op::kGetNext)
        if ((partner.kapcs & partner_kind::kWarehouse) != 0 && partner.ervenyes != 0)
            AddRow(QByteArray(partner.kod, 6), GetText(partner.nev, 40));
}

void TCikkcsop_itj::BtnRendbenClick()
{
    const int row = Lista->ItemIndex();
    if (row < 0)
        return;
    // ChosenCode and Result must be set before OnChosen, which may read them, and before accept(),
    // whose hiding would otherwise turn rsActive into rsClosed.
    ChosenCode = ledger::FieldBytes(Lista->ItemText(row, 0), 8);
    Result = rsChosen;
    if (OnChosen)
        OnChosen();
    accept();
}

// Showing or activating the window sets rsActive and selects the first row. Hiding changes only
// rsActive to rsClosed, so a choice already marked rsChosen survives the closing of the dialog.
bool TCikkcsop_itj::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        // An activation delivered after the list was left is none.
        if (!isVisible())
            break;
        Result = rsActive;
        if (Lista->ItemCount() > 0)
            Lista->SetItemIndex(0);
        Lista->setFocus();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        if (Result == rsActive)
            Result = rsClosed;
        break;
    default:
        break;
    }
    return QDialog::event(event);
}
