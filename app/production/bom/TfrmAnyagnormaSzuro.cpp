/*
 * Asks for a part of the article name and for pairs of user field and value, and turns them into a
 * TBomFilter. The constructor puts the captions read by FieldCaptions into the drop-down of the
 * grid's first column, and Filter later passes on the chosen caption itself, not a field number.
 * Filter reads straight from the controls, so it gives whatever they hold at that moment, whether
 * or not Execute was confirmed.
 */
#include "app/production/bom/TfrmAnyagnormaSzuro.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Entry rows count from 1 and Filter does not read row 0, so a grid with one entry row has a row
// count of 2.
constexpr int kTfrmAnyagnormaSzuroFirstRow = 1;

QStringList FieldCaptions()
{
    // A manager of its own serves just this read. It is declared before fields, so it outlives
    // them, and the captions are copied out before both go.
    TTopMan man;
    TCtkiegx fields(man.Ctkieg(), nullptr);
    QStringList captions;
    for (int n = 0; n < fields.GetFieldCount(); ++n) {
        char caption[40];
        fields.GetFieldCaption(n, caption);
        // The view spans all 40 bytes, so a caption that fills the buffer needs no closing zero.
        captions << FromCp1250(QByteArrayView(caption, 40)).trimmed();
    }
    return captions;
}

} // namespace

TfrmAnyagnormaSzuro::TfrmAnyagnormaSzuro(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAnyagnormaSzuro"));
    setWindowTitle(QStringLiteral("Szűrők"));
    setMinimumSize(300, 200);
    auto* layout = new QVBoxLayout(this);
    sioCikkNev = new TSuperIO(this);
    sioCikkNev->setObjectName(QStringLiteral("sioCikkNev"));
    sioCikkNev->SetCaption(QStringLiteral("Cikknév:"));
    sioCikkNev->SetCaptionEnabled(true);
    sioCikkNev->SetCaptionWidth(70);
    sioCikkNev->SetEditEnabled(true);
    sioCikkNev->SetMaxLength(40);
    sioCikkNev->SetEditWidth(200);
    sioCikkNev->setFixedHeight(22);
    layout->addWidget(sioCikkNev);
    csgFMezok = new TCustomSuperGrid(this);
    csgFMezok->setObjectName(QStringLiteral("csgFMezok"));
    csgFMezok->SetColCount(2);
    TSuperGridColumn& field = csgFMezok->Columns()[0];
    field.SetCaption(QStringLiteral("Felhasználói mező"));
    field.SetWidth(120);
    field.Items = FieldCaptions();
    field.DropDownEnabled = true;
    field.EditEnabled = false;
    TSuperGridColumn& value = csgFMezok->Columns()[1];
    value.SetCaption(QStringLiteral("Érték"));
    value.SetWidth(120);
    value.MaxLength = 40;
    csgFMezok->SetRowCount(kTfrmAnyagnormaSzuroFirstRow + 1);
    csgFMezok->SetReadOnly(false);
    // A new row only below a row whose both cells are filled.
    csgFMezok->OnNewBegin = [this](int, int row) {
        // Row 1 has no entry row above it and passes unchecked; row 3 is allowed once both cells
        // of row 2 hold more than blanks.
        return row <= kTfrmAnyagnormaSzuroFirstRow
               || (!csgFMezok->GetCell(0, row - 1).trimmed().isEmpty()
                   && !csgFMezok->GetCell(1, row - 1).trimmed().isEmpty());
    };
    layout->addWidget(csgFMezok, 1);
    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    buttons->addStretch();
    buttons->addWidget(btnRendben);
    layout->addLayout(buttons);
    // Esc confirms here like F10: the shortcut takes the key before QDialog can treat it as a
    // reject.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Escape)}) {
        auto* ok = new QAction(this);
        ok->setShortcut(key);
        addAction(ok);
        connect(ok, &QAction::triggered, this, &QDialog::accept);
    }
    connect(btnRendben, &QPushButton::clicked, this, &QDialog::accept);
    LoadFormPlacement(this);
}

bool TfrmAnyagnormaSzuro::Execute()
{
    const bool confirmed = ShowModalScripted(this) == QDialog::Accepted;
    // The placement is kept after a cancelled dialog too.
    SaveFormPlacement(this);
    return confirmed;
}

TBomFilter TfrmAnyagnormaSzuro::Filter() const
{
    TBomFilter filter;
    filter.NamePart = sioCikkNev->Text().trimmed();
    // A half-filled row is skipped without a message, so two rows of which one lacks its value
    // give one condition.
    for (int row = kTfrmAnyagnormaSzuroFirstRow; row < csgFMezok->RowCount(); ++row) {
        const QString caption = csgFMezok->GetCell(0, row).trimmed();
        const QString value = csgFMezok->GetCell(1, row).trimmed();
        if (!caption.isEmpty() && !value.isEmpty())
            filter.Conditions.append({caption, value});
    }
    return filter;
}
