/*
 * Builds the entry dialog for a box, or for capacity limits alone, from one class whose
 * constructor flag decides which fields exist. The limit fields follow the number of capacity
 * units, and the dialog's height is worked out from them. The caller fills the fields, runs the
 * dialog and then reads them back; nothing is stored here. Since instances are reused between
 * openings, the caller resets or fills them before showing.
 */
#include "app/stock/boxes/TfrmNewBox.h"

#include "app/stock/LocationSupport.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"

#include <QGroupBox>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace stock {

namespace {

constexpr int kLimitRowHeight = 24;

// Makes one captioned input row and puts it in the layout. The group box passed in is its Qt
// parent and owns it, so the returned pointer needs no delete.
TSuperIO* BoxField(QWidget* box, QVBoxLayout* layout, const char* name, const QString& caption, int length,
                   int editWidth)
{
    auto* io = new TSuperIO(box);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(caption);
    io->SetCaptionWidth(110);
    io->SetEditWidth(editWidth);
    io->SetMaxLength(length);
    io->setFixedHeight(22);
    layout->addWidget(io);
    return io;
}

} // namespace

// Without boxFields the three box pointers stay null. SetMode, SetWarehouse, SetBox, BoxCode and
// BoxName use them untested, so they may be called on a dialog built with box fields and on no
// other.
TfrmNewBox::TfrmNewBox(TLocation& location, bool boxFields, QWidget* parent) : QDialog(parent)
{
    setObjectName(boxFields ? QStringLiteral("frmNewBox") : QStringLiteral("frmBoxLimits"));
    setWindowTitle(boxFields ? QStringLiteral("Új box") : QStringLiteral("Módosítás"));
    auto* layout = new QVBoxLayout(this);
    gb = new QGroupBox(boxFields ? QStringLiteral("Új box felvitele") : QStringLiteral("Box kapacitás módosítás"), this);
    gb->setObjectName(QStringLiteral("gb"));
    auto* fields = new QVBoxLayout(gb);
    if (boxFields) {
        ioRaktar = BoxField(gb, fields, "ioRaktar", QStringLiteral("Raktár:"), 6, 60);
        ioRaktar->SetPostScriptEnabled(true);
        ioRaktar->SetPostScriptWidth(200);
        // The warehouse is shown for information and cannot be edited; it is set through
        // SetWarehouse.
        ioRaktar->setEnabled(false);
        ioBoxAzon = BoxField(gb, fields, "ioBoxAzon", QStringLiteral("Box azonosító:"), 12, 100);
        ioBoxNev = BoxField(gb, fields, "ioBoxNev", QStringLiteral("Box megnevezés:"), 40, 230);
    }
    // One field for each capacity unit, with the unit's text behind it. Unit 0 gets the name
    // Limit1, in step with the 1-based index of Limit and SetLimit.
    for (int n = 0; n < location.Room().count; ++n) {
        TSuperIO* io = BoxField(gb, fields, "", Tr(QStringLiteral("rsMennyisegiKorlat=Mennyiségi korlát")), 15, 100);
        io->setObjectName(QStringLiteral("Limit%1").arg(n + 1));
        io->SetValueType(u'd');
        io->SetPostScriptEnabled(true);
        io->SetPostScriptWidth(100);
        io->SetPostScript(location.UnitText(location.Room().unit[n]));
        io->setFixedHeight(kLimitRowHeight - 2);
        LimitFields.push_back(io);
    }
    layout->addWidget(gb);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The client height: the limit rows above the fixed part.
    const int fixed = boxFields ? 144 : 68;
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    fields->setContentsMargins(6, 2, 6, 2);
    fields->setSpacing(2);
    // With two units the full dialog is 2 * 24 + 144 = 192 high and the limits dialog 2 * 24 + 68
    // = 116. A change to the row height or the fixed rows has to be carried into these numbers, as
    // the size cannot adjust itself.
    setFixedSize(375, int(LimitFields.size()) * kLimitRowHeight + fixed);
}

TfrmNewBox::~TfrmNewBox() = default;

void TfrmNewBox::SetMode(int mode)
{
    setWindowTitle(mode == 0 ? QStringLiteral("Új box") : QStringLiteral("Módosítás"));
    gb->setTitle(mode == 0 ? QStringLiteral("Új box felvitele") : QStringLiteral("Box adatainak módosítása"));
    // Mode 1 changes the titles alone, so the old contents stay until SetBox is called.
    if (mode == 0) {
        ioBoxAzon->SetText(QString());
        ioBoxNev->SetText(QString());
        for (int n = 1; n <= int(LimitFields.size()); ++n)
            SetLimit(n, 0);
    }
}

void TfrmNewBox::SetWarehouse(const QString& code, const QString& name)
{
    ioRaktar->SetText(code);
    ioRaktar->SetPostScript(name);
}

QString TfrmNewBox::BoxCode() const { return ioBoxAzon->Text(); }
QString TfrmNewBox::BoxName() const { return ioBoxNev->Text(); }

void TfrmNewBox::SetBox(const schema::LOKBOX_Record& box)
{
    ioBoxAzon->SetText(Trimmed(box.azon, 12));
    ioBoxNev->SetText(Trimmed(box.nev, 40));
    // The record's limits count from 0 and the fields from 1: field 1 shows korlat[0].
    for (int n = 1; n <= int(LimitFields.size()); ++n)
        SetLimit(n, box.korlat[n - 1]);
}

double TfrmNewBox::Limit(int index) const
{
    if (index < 1 || index > int(LimitFields.size()))
        return 0;
    // The number is parsed from the text at each call, so it reflects what is in the field now.
    return TPrfStdNumbers::StrToNum(LimitFields[size_t(index - 1)]->Text());
}

void TfrmNewBox::SetLimit(int index, double value)
{
    if (index < 1 || index > int(LimitFields.size()))
        return;
    // The text is formatted with the kpmenytiz setting, and Limit reads that text back, so digits
    // lost in the formatting are lost from the value too.
    LimitFields[size_t(index - 1)]->SetText(TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz));
}

// Four values whatever the number of fields: with two units the last two are 0 through the range
// test in Limit.
std::array<double, 4> TfrmNewBox::Limits() const { return {Limit(1), Limit(2), Limit(3), Limit(4)}; }

void TfrmNewBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each showing, because a reused dialog would otherwise come up with the focus where
    // it was left. The first editable field gets it: the code, or the first limit when there are
    // no box fields.
    if (ioBoxAzon)
        ioBoxAzon->setFocus();
    else if (!LimitFields.empty())
        LimitFields.front()->setFocus();
}

} // namespace stock
