/*
 * Offers the lines of the text file named in FileName; SelectedLine gives the picked one after the
 * dialog is accepted.
 */
#include "app/picklists/common/TNoteMinta.h"

#include "app/picklists/common/ListViewChooser.h"
#include "app/picklists/common/TFkvMegjLis.h"
#include "base/controls/TXButton.h"

#include <QFile>
#include <QHeaderView>

TNoteMinta::TNoteMinta(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoteMinta"));
    setWindowTitle(QStringLiteral("Noteszlap minták"));
    resize(420, 300);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    lista = frame.lista;
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    lista->AddColumn(QString(), 400);
    lista->header()->hide();
    // Accepts even without a selected row, so the caller must expect an empty SelectedLine.
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(lista, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

QString TNoteMinta::SelectedLine() const
{
    const int row = lista->ItemIndex();
    return row < 0 ? QString() : lista->ItemText(row, 0);
}

void TNoteMinta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FileName must be set before the show. Existing rows are kept, while an empty list is read
    // again at each show.
    if (lista->ItemCount() == 0) {
        QFile file(FileName);
        if (file.open(QIODevice::ReadOnly)) {
            QList<QByteArray> lines = file.readAll().split('\n');
            // Only the piece after the final line break is dropped: "a\n\nb\n" gives three rows,
            // the middle one empty.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();  // the end of the last line
            for (const QByteArray& line : lines)
                lista->AddItem(RemarkFromLine(line.trimmed()));
        }
        if (lista->ItemCount() > 0)
            lista->SetItemIndex(0);
    }
    lista->setFocus();
}
