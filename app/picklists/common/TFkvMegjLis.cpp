/*
 * Offers the remarks of a text file as a list from which one line can be taken. The constructor
 * reads the file and restores the window's last placement, and closeEvent and done store that
 * placement again. Rendben sets Chosen, after which the caller fetches the text with SelectedLine.
 */
#include "app/picklists/common/TFkvMegjLis.h"

#include "app/picklists/common/ListViewChooser.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>

#include <algorithm>

namespace {

// Top, left, width, height.
struct TRemarkPlacement {
    qint32 Top, Left, Width, Height;
};
// The struct is stored and read back as raw bytes, so its size and field order must stay as they
// are for values already stored.
static_assert(sizeof(TRemarkPlacement) == 16);

}  // namespace

// Each side is handled by itself: "'abc" gives "abc", "''a''" gives "'a'", and a lone quote gives
// an empty text. Callers trim the line first, since a trailing carriage return would hide the
// closing quote; blanks inside the quotes survive.
QString RemarkFromLine(const QByteArray& line)
{
    QByteArray text = line;
    if (text.startsWith('\''))
        text.remove(0, 1);
    if (text.endsWith('\''))
        text.chop(1);
    return PrfStd().FromDbText(text);
}

TFkvMegjLis::TFkvMegjLis(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FkvMegjLis"));
    setWindowTitle(QStringLiteral("Könyvelési megjegyzések"));
    resize(420, 300);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    lista = frame.lista;
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    lista->AddColumn(QStringLiteral("Megjegyzések"), 400);
    lista->header()->hide();
    BtnRendezes = new QPushButton(QStringLiteral("R&endezés"), this);
    frame.buttons->insertWidget(0, BtnRendezes);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TFkvMegjLis::Rendben);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(BtnRendezes, &QAbstractButton::clicked, this, &TFkvMegjLis::Rendezes);
    connect(lista, &QAbstractItemView::doubleClicked, this, &TFkvMegjLis::Rendben);
    ReadRemarks();
    TRemarkPlacement placement{};
    // A missing value, or one without a positive width and height, falls back to the centred
    // default size.
    if (ReadBinaryValue(objectName(), &placement, sizeof placement) && placement.Width > 0 && placement.Height > 0)
        setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    else
        CentreForm(this);
}

// A file that cannot be opened leaves the list empty without a message. Trimming also removes the
// carriage return of each line, and blank lines are skipped.
void TFkvMegjLis::ReadRemarks()
{
    QFile file(QDir(PrgIni().DataDir).filePath(QStringLiteral("fkvmegj.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.isEmpty())
            lista->AddItem(RemarkFromLine(line));
    }
}

QString TFkvMegjLis::SelectedLine() const
{
    const int row = lista->ItemIndex();
    return row < 0 ? QString() : lista->ItemText(row, 0);
}

void TFkvMegjLis::Rendben()
{
    if (lista->ItemIndex() < 0)
        return;
    Chosen = true;
    accept();
}

void TFkvMegjLis::Rendezes()
{
    QStringList lines;
    for (int i = 0; i < lista->ItemCount(); ++i)
        lines << lista->ItemText(i, 0);
    // Sorts by character code, so capitals come before small letters and accented letters after
    // "z". Only the displayed order changes; the file is not written.
    std::sort(lines.begin(), lines.end());
    lista->ClearItems();
    for (const QString& line : lines)
        lista->AddItem(line);
}

// Every activation withdraws an earlier choice, so the caller must read Chosen before this window
// becomes active again.
bool TFkvMegjLis::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Chosen = false;
    return QDialog::event(event);
}

void TFkvMegjLis::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Preselects the first row so that Rendben works at once; a selection from an earlier show is
    // kept.
    if (lista->ItemIndex() < 0 && lista->ItemCount() > 0)
        lista->SetItemIndex(0);
}

void TFkvMegjLis::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The single column follows the list's width, and the lower bound keeps a very narrow window
    // from giving a negative width.
    lista->setColumnWidth(0, std::max(0, lista->width() - 6));
}

void TFkvMegjLis::SavePlacement()
{
    const QRect bounds = geometry();
    const TRemarkPlacement placement{bounds.top(), bounds.left(), bounds.width(), bounds.height()};
    WriteBinaryValue(objectName(), &placement, sizeof placement);
}

void TFkvMegjLis::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    QDialog::closeEvent(event);
}

// accept() and reject() both end here, so the buttons store the placement too, before the window
// is hidden.
void TFkvMegjLis::done(int result)
{
    SavePlacement();
    QDialog::done(result);
}
