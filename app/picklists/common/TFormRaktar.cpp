/*
 * Lists warehouses from the partner file and returns the one picked. The first show calls Fill,
 * which first collects codes in one walk over the file and then reads each warehouse's record,
 * adding member codes for collectors. Ugyfel and Gyujto must therefore be set before that show.
 * Rendben and Pardon record the outcome in Chosen, and SelectedCode and SelectedName read the
 * selected row.
 */
#include "app/picklists/common/TFormRaktar.h"

#include "app/picklists/common/ListViewChooser.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QIcon>

#include <cstring>
#include <vector>

namespace {

using Partner = schema::UGYFEL_Record;

// Both bits are tested in the kapcs byte and may be set together: 0x22 marks a warehouse that is
// also a collector and so gets its members listed.
constexpr uint8_t CollectorBit = 0x02;
constexpr uint8_t WarehouseBit = 0x20;
constexpr uint8_t CollectorKeyFirst = 4;  // gy1, kod
constexpr uint8_t CollectorKeySecond = 5; // gy2, kod
constexpr uint8_t LinkedWarehouseKey = 8; // raktar

// Looks the partner up by its code on key 0, padded or cut to exactly CodeLength bytes. False
// covers both a missing record and a failed read, and the buffer must not be used then.
bool ReadPartner(TTopFile& file, const QByteArray& code, Partner& partner)
{
    QByteArray key = code.leftJustified(TFormRaktar::CodeLength, ' ', true);
    file.DataLen = sizeof partner;
    return file.btrv(engine::op::kGetEqual, &partner, 0, key.data()) && file.Status == 0;
}

// The codes of the partners whose collector field on key keyNumber holds
// the collector's code, in code order.
void AddMembers(TTopFile& file, uint8_t keyNumber, const QByteArray& collector, QStringList& members)
{
    Partner partner{};
    // Each read returns the found record's key here and the next read continues from it, so the
    // buffer must stay untouched during the walk.
    uint8_t key[255] = {};
    // The bytes after the collector's code stay zero, which places the first read at the start of
    // that collector's group. The caller must pass at least CodeLength bytes.
    std::memcpy(key, collector.constData(), TFormRaktar::CodeLength);  // then the lowest code
    file.DataLen = sizeof partner;
    for (bool found = file.btrv(engine::op::kGetGreaterOrEqual, &partner, keyNumber, key);
         found && file.Status == 0; found = file.btrv(engine::op::kGetNext, &partner, keyNumber, key)) {
        const char* field = keyNumber == CollectorKeyFirst ? partner.gy1 : partner.gy2;
        // Records of one collector are adjacent on this key, so the first different value ends the
        // group.
        if (QByteArray(field, TFormRaktar::CodeLength) != collector)
            break;
        const QString code = PrfStd().FromDbText(QByteArray(partner.kod, TFormRaktar::CodeLength));
        // A partner that names the same collector in both gy1 and gy2 is found by both calls but
        // listed once.
        if (!members.contains(code))
            members << code;
        // The length is set afresh before every read, because a read can leave the returned length
        // in it.
        file.DataLen = sizeof partner;
    }
}

}  // namespace

TFormRaktar::TFormRaktar(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRaktar"));
    setWindowTitle(QStringLiteral("Raktárak"));
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    resize(520, 340);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    lista = frame.lista;
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    lista->AddColumn(QStringLiteral("Kód"), 60);
    lista->AddColumn(QStringLiteral("Megnevezés"), 220);
    lista->AddColumn(QStringLiteral("Raktárak (gyűjtő esetén)"), 200);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TFormRaktar::Rendben);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TFormRaktar::Pardon);
    // A double click or Enter on a row chooses it.
    connect(lista, &QAbstractItemView::activated, this, &TFormRaktar::Rendben);
    if (!LoadFormPlacement(this))
        CentreForm(this);
}

TFormRaktar::~TFormRaktar()
{
    SaveFormPlacement(this);
}

void TFormRaktar::showEvent(QShowEvent* event)
{
    // Later shows keep the rows. The flag is set even when Ugyfel is still null, so the filling is
    // not tried again.
    if (!filled_) {
        filled_ = true;
        Fill();
    }
    QDialog::showEvent(event);
}

void TFormRaktar::Fill()
{
    if (Ugyfel == nullptr)
        return;
    TTopFile& file = *Ugyfel;
    // The walk is finished before any other read moves the file's position.
    std::vector<QByteArray> codes;
    Partner partner{};
    uint8_t key[255] = {};
    file.DataLen = sizeof partner;
    if (!Gyujto) {
        for (bool found = file.btrv(engine::op::kGetFirst, &partner, 0, key); found && file.Status == 0;
             found = file.btrv(engine::op::kGetNext, &partner, 0, key)) {
            // Takes only partners whose ervenyes is non-zero and whose warehouse bit is set.
            if (partner.ervenyes != 0 && (partner.kapcs & WarehouseBit) != 0)
                codes.emplace_back(partner.kod, CodeLength);
            file.DataLen = sizeof partner;
        }
    } else {
        std::memset(key, ' ', CodeLength);  // partners without a linked warehouse come first
        for (bool found = file.btrv(engine::op::kGetGreater, &partner, LinkedWarehouseKey, key);
             found && file.Status == 0; found = file.btrv(engine::op::kGetNext, &partner, LinkedWarehouseKey, key)) {
            // Linked partners of one warehouse come together on this key: it is listed once.
            const QByteArray warehouse(partner.raktar, CodeLength);
            // The flag belongs to the linking partner, not to the warehouse. Links to A, A and B
            // in key order give the codes A and B, so comparing with the last code is enough.
            if (partner.ervenyes != 0 && (codes.empty() || codes.back() != warehouse))
                codes.push_back(warehouse);
            file.DataLen = sizeof partner;
        }
    }

    for (const QByteArray& code : codes) {
        // A linked code without a partner record of its own is left out of the list.
        if (!ReadPartner(file, code, partner))
            continue;
        QStringList members;
        if ((partner.kapcs & CollectorBit) != 0) {
            // Members found through gy1 come first, followed by those found only through gy2; each
            // part is in code order.
            AddMembers(file, CollectorKeyFirst, code, members);
            AddMembers(file, CollectorKeySecond, code, members);
        }
        lista->AddItem(PrfStd().FromDbText(code),
                       {PrfStd().FromDbText(QByteArray(partner.nev, NameLength)), members.join(QStringLiteral("; "))});
    }
}

QByteArray TFormRaktar::SelectedCode() const
{
    const int row = lista->ItemIndex();
    // The code is converted back from the displayed text, as the rows are the only place where it
    // is kept.
    const QByteArray code = row < 0 ? QByteArray() : PrfStd().ToDbText(lista->ItemText(row, 0));
    return code.leftJustified(CodeLength, ' ', true);
}

QString TFormRaktar::SelectedName() const
{
    const int row = lista->ItemIndex();
    return row < 0 ? QString() : lista->ItemText(row, 1);
}

void TFormRaktar::Rendben()
{
    if (lista->ItemIndex() < 0)
        return;
    Chosen = true;
    accept();
}

// Clears a choice left from an earlier round, as the form can be shown again.
void TFormRaktar::Pardon()
{
    Chosen = false;
    reject();
}
