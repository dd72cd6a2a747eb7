/*
 * Lets the user pick one of the rows the caller put in the list and leaves the outcome in two
 * public fields, Result and ExitCode. Rendben alone writes Result and plChosen; event() notes the
 * other ways of leaving, and only while the code is still plNone. The classes at the end supply
 * just a title, columns and the reset rule.
 */
#include "app/picklists/common/TCodeNameLista.h"

#include "app/picklists/common/ListViewChooser.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"

#include <QEvent>
#include <QIcon>

#include <cstring>

namespace {

// The width counts bytes after conversion, not characters, and no terminating zero is written.
// With width 6, "AB" becomes "AB" and four blanks, while a text of eight bytes loses its last two.
void PutPadded(char* target, const QString& text, int width)
{
    const QByteArray bytes = PrfStd().ToDbText(text).left(width).leftJustified(width, ' ');
    std::memcpy(target, bytes.constData(), static_cast<size_t>(width));
}

}  // namespace

TCodeNameLista::TCodeNameLista(QWidget* parent, const QString& title, const QStringList& columns,
                               bool resetOnActivate)
    : QDialog(parent)
    , resetOnActivate_(resetOnActivate)
{
    setWindowTitle(title);
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    resize(480, 320);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    lista = frame.lista;
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    for (const QString& column : columns)
        lista->AddColumn(column, column == columns.first() ? 60 : 180);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TCodeNameLista::Rendben);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(lista, &QAbstractItemView::doubleClicked, this, &TCodeNameLista::Rendben);
    // The array starts as zero bytes; blanks make it read as an empty code and name until a row is
    // chosen.
    Result.fill(' ');
    CentreForm(this);
}

// Also runs on a double click. Without a selected row the dialog stays open. ExitCode must be set
// before accept(), because hiding the window would otherwise record plClosed.
void TCodeNameLista::Rendben()
{
    const int row = lista->ItemIndex();
    if (row < 0)
        return;
    PutPadded(Result.data(), lista->ItemText(row, 0), CodeLength);
    PutPadded(Result.data() + CodeLength, lista->ItemText(row, 1), NameLength);
    ExitCode = plChosen;
    accept();
}

void TCodeNameLista::AddUnlisted(const QString& code, const QStringList& subItems)
{
    // Only codes added through this method are known here; a row put straight into the list does
    // not count, and the comparison is exact.
    if (listedCodes_.contains(code))
        return;
    listedCodes_.insert(code);
    lista->AddItem(code, subItems);
}

bool TCodeNameLista::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (resetOnActivate_)
            ExitCode = plNone;
        break;
    case QEvent::WindowDeactivate:
        // The first reason wins: after plLeft, a later hide does not turn the code into plClosed.
        if (ExitCode == plNone)
            ExitCode = plLeft;
        break;
    case QEvent::Close:
    case QEvent::Hide:
        if (ExitCode == plNone)
            ExitCode = plClosed;
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

// With false, plLeft survives a return to the window until Rendben overwrites it.
TBankLista::TBankLista(QWidget* parent)
    : TCodeNameLista(parent, QStringLiteral("Banklista"),
                     {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Számlaszám")}, false)
{
}

TGyujtoLista::TGyujtoLista(QWidget* parent)
    : TCodeNameLista(parent, QStringLiteral("Gyűjtőlista"), {QStringLiteral("Kód"), QStringLiteral("Név")}, true)
{
}

TFizkpLista::TFizkpLista(QWidget* parent)
    : TCodeNameLista(parent, QStringLiteral("Fizetőközpont lista"),
                     {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Város"), QStringLiteral("Utca")},
                     true)
{
}
