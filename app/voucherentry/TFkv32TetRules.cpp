// The business rules an item row is held against: the negative-stock
// warning, the permit of plant-protection products, the sales contract of
// a job number and the storage-location rule.
#include "app/voucherentry/TFkv32Tet.h"
#include "app/stock/TLokDM.h"
#include "app/stock/boxes/BoxPickers.h"

#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TCikkFoglalForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/containers/TXDialog.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

using namespace vouchers;
using itemtext::Padded;
using itemtext::Text;

namespace {

// The reservations of a partner: outgoing delivery notes of this qualification.
constexpr uint8_t kDeliveryNoteOut = 12;
constexpr uint8_t kReservationQualification = 1;

// Tax-return properties of the plant-protection products (I and II).
constexpr uint8_t kPlantProtection1 = 4;
constexpr uint8_t kPlantProtection2 = 5;

} // namespace

// This is just a warning and returns nothing: the row may still be entered with too little stock.
void TFkv32Tet::KeszletTest(int row)
{
    if (!Sysr().minkeszl || !OutgoingStockItem())
        return;
    QByteArray warehouse(header_->Header.kulso_rakt, 6);
    if (IsBlank(warehouse.constData(), 6)) {
        // Without a warehouse in the header, the one for the premises letter is used. It is worked
        // out on a copy, so the current article keeps its own warehouse code.
        schema::CTORZS_Record article = CurrentArticle;
        FillWarehouseFromLetter(article, Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely[0]);
        warehouse = QByteArray(article.rkod, 6);
    }
    // The tolerance is one unit of the last quantity decimal: 2 decimals give 0.01. With no
    // decimals it is 0 and any shortage is told.
    const double epsilon = Sysr().kpmenytiz == 0 ? 0 : std::pow(10.0, -Sysr().kpmenytiz);
    const double change = Direction() * CellNumber(cMenny, row);
    schema::AKESZL_Record stock{};
    uint8_t key[255] = {};
    std::memcpy(key, warehouse.constData(), 6);
    std::memcpy(key + 6, CurrentArticle.ckod, 8);
    const bool exists = header_->Tables().Akeszl()->btrv(engine::op::kGetEqual, &stock, 0, key);
    // A missing stock record counts as 0. With 10 in stock and 12 going out, the change is -12 and
    // the result -2, which is below the tolerance and brings the warning.
    const double left = (exists ? double(stock.menny) : 0) + change;
    if (left < -epsilon)
        PrfStd().Alert(Tr(QStringLiteral("rsMinuszkeszlet=Mínusz készlet")), Text(CurrentArticle.cnev), true);
}

TCtkiegx* TFkv32Tet::PartnerFields()
{
    // Created on first use and owned by the window, so later permit tests use the same object.
    // Callers must not delete the pointer.
    if (!partnerFields_)
        partnerFields_ = std::make_unique<TCtkiegx>(header_->Tables().Utkieg(), nullptr);
    return partnerFields_.get();
}

// The row number is unused, since the test works on the current article. That must be loaded
// before the call.
bool TFkv32Tet::EngedelyTest(int)
{
    if (CurrentArticle.bevall != kPlantProtection1 && CurrentArticle.bevall != kPlantProtection2)
        return true;
    const QByteArray field = Ert().engszam;
    const schema::UGYFEL_Record& partner = header_->Partner;
    // The six-byte partner code is padded with blanks to the eight-byte key of the user fields. A
    // blank code is refused before any lookup, so an unset related partner cannot give a permit.
    auto permitted = [&](const char* code) {
        char key[8];
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, code, 6);
        return !IsBlank(code, 6) && !PartnerFields()->GetFieldTextByCode(key, field).trimmed().isEmpty();
    };
    if (!IsBlank(field.constData(), int(field.size()))) {
        if (permitted(header_->Header.ugyf))
            return true;
        // Depending on engcsop, the permit of one related partner from the partner record also
        // counts. If no permit field is configured, neither this nor the partner's own permit is
        // looked up and the sale is refused.
        if ((Ert().engcsop == 1 && permitted(partner.fizkozp)) || (Ert().engcsop == 2 && permitted(partner.gy1)))
            return true;
    }
    // The header's permit field (with "bizfield") lies in the header's
    // user fields, which the header window does not keep yet.
    PrfStd().Alert(Tr(QStringLiteral("rsNotSaleEnable=Engedélyhez kötött értékesítés")), Text(CurrentArticle.cnev),
                   true);
    return false;
}

bool TFkv32Tet::FindContract(const QByteArray& partner, const QByteArray& job, schema::UGYKOT_Record& contract)
{
    uint8_t date4[4];
    HeaderDate4(date4);
    uint8_t key[255] = {};
    std::memcpy(key, partner.constData(), 6);
    std::memcpy(key + 6, job.constData(), 12);
    std::memcpy(key + 18, date4, 4);
    // The search takes the last contract dated on or before the voucher. With contracts from
    // January and June, a voucher of May gets the January one. The comparisons reject a
    // neighbouring partner or job that the search may land on.
    return header_->Tables().Ugykot()->btrv(engine::op::kGetLessOrEqual, &contract, 1, key)
           && std::memcmp(contract.ugyf, partner.constData(), 6) == 0
           && std::memcmp(contract.muszam, job.constData(), 12) == 0;
}

double TFkv32Tet::SzerzodesFelhasznalt(const QByteArray& partner, const QByteArray& job)
{
    TTopMan& man = header_->Tables();
    std::map<uint16_t, bool> outgoing;
    auto isOutgoing = [&](uint16_t code) {
        // Each movement code is read once and its answer remembered. A code that is not on file
        // counts as not outgoing and adds nothing.
        auto [it, added] = outgoing.try_emplace(code, false);
        if (added) {
            schema::MOZGAS_Record movement{};
            uint8_t key[255] = {};
            std::memcpy(key, &code, 2);
            it->second = man.Mozgas()->btrv(engine::op::kGetEqual, &movement, 0, key) && movement.keszlet < 0;
        }
        return it->second;
    };
    // The partner's rows by key 10 (partner, account, date); the file is
    // looked up once, not for every row.
    TTopFile& rows = *man.Biztet();
    // The key holds just the partner, with zeros behind it, so reading starts at the partner's
    // first row. The loop ends at the first row of another partner.
    uint8_t key[255] = {};
    std::memcpy(key, partner.constData(), 6);
    schema::BIZTET_Record row{};
    double used = 0;
    for (bool more = rows.btrv(engine::op::kGetGreaterOrEqual, &row, 10, key);
         more && std::memcmp(row.ugyf, partner.constData(), 6) == 0;
         more = rows.btrv(engine::op::kGetNext, &row, 10, key)) {
        // Rows of another job or with a status other than 1 do not use up the contract.
        if (row.stat != 1 || std::memcmp(row.muszam, job.constData(), 12) != 0)
            continue;
        // The voucher being changed counts with its rows in the window.
        if (header_->EditMode == 2 && std::memcmp(&row, &header_->Header, 12) == 0)
            continue;
        if (isOutgoing(row.kod))
            used += row.ertek;
    }
    return used;
}

// Adds every row in the grid with this job number, the row under test included. The job is trimmed
// first, because CellText returns trimmed text and a padded code would match nothing.
double TFkv32Tet::WindowJobValue(const QByteArray& job) const
{
    const QString text = FromCp1250(job).trimmed();
    double value = 0;
    for (int row = 1; row < tetelek->RowCount(); ++row)
        if (CellText(cMuszam, row) == text)
            value += CellNumber(cErtek, row);
    return value;
}

double TFkv32Tet::SzerzodesMaradek(const QByteArray& partner, const QByteArray& job, int row)
{
    schema::UGYKOT_Record contract{};
    if (!FindContract(partner, job, contract))
        return 0;
    // The row's own value is part of the window sum and is added back, so the result is what this
    // row may take. Contract 1000, posted 600 and window 500, of which this row is 300, gives 1000
    // - 1100 + 300 = 200. No contract gives 0.
    return contract.egysegar - (SzerzodesFelhasznalt(partner, job) + WindowJobValue(job)) + CellNumber(cErtek, row);
}

// Compares posted and window values together with the contract: 600 and 400 against 1000 just
// passes, 600 and 500 does not. A missing contract is refused like an exceeded one.
bool TFkv32Tet::SzerzodesTest(int row)
{
    if (!Ert().szerzcsop)
        return true;
    const QByteArray partner(header_->Header.ugyf, 6);
    const QByteArray job = Padded<12>(CellText(cMuszam, row));
    schema::UGYKOT_Record contract{};
    if (FindContract(partner, job, contract)
        && SzerzodesFelhasznalt(partner, job) + WindowJobValue(job) <= contract.egysegar)
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsContractOut=Szerződésen túli értékesítés")), FromCp1250(job).trimmed(), true);
    return false;
}

// The value cell's contract check: on a refusal the value the contract
// still allows is shown.
bool TFkv32Tet::ContractAllowsValue(int row)
{
    // The contract matters for outgoing movements with a job that has a frame. The order of the
    // conditions keeps SzerzodesTest, which reads the partner's rows and gives its own message,
    // for those cases.
    if (CellText(cMuszam, row).isEmpty() || job_.keret == 0 || CurrentMovement.keszlet >= 0 || SzerzodesTest(row))
        return true;
    TXDialog dialog;
    dialog.Caption = QStringLiteral("Szerződésben felhasználható érték:");
    dialog.Text = QString::number(
        SzerzodesMaradek(QByteArray(header_->Header.ugyf, 6), Padded<12>(CellText(cMuszam, row)), row), 'f', 2);
    dialog.Execute();
    return false;
}

bool TFkv32Tet::HelyTest(int row)
{
    const vouchers::TTetelRow companion = TetelRow(row);
    TItemSideList* side = companion.IsNone() ? nullptr : &companion.Lists();
    // A row that moves no stock cannot have a box, so one left from an earlier article or movement
    // code is cleared.
    if (Direction() == 0) {
        if (side)
            side->box = 0;
        return true;
    }
    // A box is needed for articles with lokacio 1 in a warehouse that keeps locations. Other rows
    // pass without a question.
    if (CurrentArticle.lokacio != 1 || !header_->IsLocationWarehouse(QByteArray(header_->Header.kulso_rakt, 6)))
        return true;
    // A box chosen earlier is accepted as it is, so the repeated check in posting does not ask
    // again.
    if ((side && side->box != 0) || AskRowBox(row))
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsLocationError=Helyretárolási hiba")), Text(CurrentArticle.cnev), true);
    return false;
}

bool TFkv32Tet::AskRowBox(int row)
{
    const QByteArray warehouse(header_->Header.kulso_rakt, 6), article(CurrentArticle.ckod, 8);
    // The picker wants an amount without a sign, so a negative quantity is turned positive. The
    // direction is expressed by which picker is called.
    const double quantity = std::fabs(TPrfStdNumbers::StrToNum(tetelek->Cell(cMenny, row)));
    stock::TChosenBox chosen;
    try {
        stock::TLokDM boxes;
        // A receipt may choose among the warehouse's boxes, an issue is offered boxes for the
        // article. Direction 0 does not get here from HelyTest.
        const bool picked = Direction() > 0
                                ? stock::SelectBox(boxes.Location(), warehouse, chosen, article, quantity)
                                : stock::SelectArticleBox(boxes.Location(), article, warehouse, chosen, quantity);
        if (!picked || chosen.box == 0)
            return false;
    } catch (const EBorvikaException& error) {
        // A failure of the location tables is shown and treated as no box chosen, so the row is
        // refused and the exception does not reach the grid.
        PrfStd().Alert(error.Message());
        return false;
    }
    vouchers::TTetelRow companion = TetelRow(row);
    // The side list is created after a successful pick, so a cancelled one leaves no empty list.
    // Its handle goes onto the grid row, where later checks find it.
    if (companion.IsNone()) {
        companion = vouchers::TTetelRow::Create(header_->SideLists);
        tetelek->SetRowObject(row, companion.Handle());
    }
    companion.Lists().box = chosen.box;
    return true;
}

// The partner's open reservations of the article (its outgoing delivery
// notes of the reservation qualification with a quantity left) offered to
// the new row: what is taken over leaves the reservation rows and their
// batch rows, all of it or, when a write fails, none of it.
bool TFkv32Tet::FoglalasKezel(int row)
{
    // True means the row may go on: it is also the answer when there is nothing to offer or the
    // user closes the dialog without accepting.
    if (!Sysr().foglaltest || header_->EditMode != 1)
        return true;
    TTopMan& man = header_->Tables();
    const schema::BIZFEJ_Record& header = header_->Header;
    std::vector<TCikkFoglalForm::TLine> lines;
    std::vector<std::array<uint8_t, 13>> keys;
    uint8_t key[255] = {};
    std::memcpy(key, CurrentArticle.ckod, 8);
    schema::BIZTET_Record reserved{};
    for (bool more = man.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &reserved, 7, key);
         more && std::memcmp(reserved.ckod, CurrentArticle.ckod, 8) == 0;
         more = man.Biztet()->btrv(engine::op::kGetNext, &reserved, 7, key)) {
        if (reserved.btip != kDeliveryNoteOut || reserved.etip != kReservationQualification || reserved.stat == 0
            || reserved.menny <= 0 || std::memcmp(reserved.ugyf, header.ugyf, 6) != 0)
            continue;
        TCikkFoglalForm::TLine line;
        line.Voucher = Text(reserved.bszam);
        line.Row = reserved.sor;
        line.Date = DisplayedFieldText(
            'b', TPrfStdDates::Datum3ToStr(Date3{reserved.bdatum[0], reserved.bdatum[1], reserved.bdatum[2]}));
        line.Reserved = reserved.menny;
        lines.push_back(line);
        // The first 13 bytes of the row record are its key. They are kept in step with the lines,
        // so line n of the dialog belongs to keys[n].
        std::array<uint8_t, 13> rowKey{};
        std::memcpy(rowKey.data(), &reserved, 13);
        keys.push_back(rowKey);
    }
    if (lines.empty())
        return true;
    TCikkFoglalForm dialog(this);
    dialog.SetPartner(QByteArray(header.ugyf, 6));
    dialog.SetArticleFile(man.Ctorzs());
    dialog.SetItemFile(man.Biztet());
    dialog.Cikknev->setText(Text(CurrentArticle.cnev));
    dialog.SetLines(lines);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return true;
    lines = dialog.Lines();
    double takenTotal = 0;
    // A transaction is begun here just when none is open. Each early return below leaves it
    // uncommitted, which undoes the rows already reduced.
    TRecordTransaction transaction(!InTransaction());
    for (size_t n = 0; n < lines.size(); ++n) {
        const double taken = lines[n].Taken;
        if (taken <= 0)
            continue;
        uint8_t rowKey[255] = {};
        std::memcpy(rowKey, keys[n].data(), 13);
        schema::BIZTET_Record item{};
        // The row is read again, since its quantity may have changed while the dialog was open.
        // The read also makes it the current record, which the update writes to.
        if (!man.Biztet()->btrv(engine::op::kGetEqual, &item, 0, rowKey))
            return false;
        double left = item.menny - taken;
        // A remainder smaller than keszmin is rounding and becomes 0. Otherwise the used-up
        // reservation would be offered again with a tiny quantity.
        if (std::abs(left) < Kesz().keszmin)
            left = 0;
        item.menny = float(left);
        if (!man.Biztet()->btrv(engine::op::kUpdate, &item, 0, rowKey))
            return false;
        schema::BIZMIN_Record batch{};
        // The key is set again because the calls above may have written to the buffer. A
        // reservation without a batch row is fine and skips this step.
        std::memcpy(rowKey, keys[n].data(), 13);
        if (man.Bizmin()->btrv(engine::op::kGetEqual, &batch, 0, rowKey)) {
            batch.menny = std::max(0.0, batch.menny - taken);
            if (!man.Bizmin()->btrv(engine::op::kUpdate, &batch, 0, rowKey))
                return false;
        }
        takenTotal += taken;
    }
    if (!transaction.Commit())
        return false;
    // The cell is written after the commit, so the grid does not show a quantity that was not
    // taken. Lines of 3 and 4 give 7, replacing the quantity cikk_handler proposed.
    SetNumber(cMenny, row, takenTotal, Sysr().kpmenytiz);
    return true;
}
