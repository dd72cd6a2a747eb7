// The advance rows of the row check: an advance article posted with a
// movement code the advance parameters do not name, or deducted with a
// remark that names no voucher, is warned about; the row is kept. The
// advance a customer order asks for, summed while its rows are posted.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/voucherentry/TBizfejForm.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"

#include <QComboBox>

#include <cstring>

namespace {

bool SettlesAdvances(int btip) { return btip == 3 || btip == 4 || btip == 7 || btip == 8; }
constexpr int kAdvanceInvoiceChoice = 2;  // "Elôleg számla" of "Minősítés:"

// The remark names a voucher: its type digit, then its 8-character number.
bool RemarkNamesVoucher(TTopFile& bizfej, const QString& remark)
{
    const QByteArray text = ToCp1250(remark);
    if (text.size() < 2 || text[0] < '0' || text[0] > '9')
        return false;
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    key[0] = uint8_t(text[0] - '0');
    const QByteArray number = text.mid(1, 8).leftJustified(8, ' ');
    std::memcpy(key + 1, number.constData(), 8);
    return bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 0, key) && header.btip == key[0]
           && std::memcmp(header.bszam, number.constData(), 8) == 0;
}

} // namespace

void TFkv32Tet::AdvanceMovement(int row)
{
    const int btip = header_->Header.btip;
    const bool advanceInvoice = header_->SzamlaTip->currentIndex() == kAdvanceInvoiceChoice;
    if (!SettlesAdvances(btip) || (MovementEditable() && !advanceInvoice)
        || !Ert().IsAdvanceItem(btip, QByteArray(CurrentArticle.ckod, 8), CellText(cKod, row).toInt()))
        return;
    tetelek->SetCellText(cKod, row, QString::number(Ert().AdvanceAccount(btip, CellText(cDeviza, row))));
    MozgasKezel(row);
}

void TFkv32Tet::CheckAdvanceRow(int row)
{
    const int btip = header_->Header.btip;
    const uint16_t movement = uint16_t(CellText(cKod, row).toUInt());
    if (CellText(cTettip, row).toInt() == vouchers::kVatRowKind
        || !Ert().IsAdvanceItem(btip, ToCp1250(CellText(cCkod, row)), movement))
        return;
    const double value = CellNumber(cErtek, row);
    if (value == 0)
        return;
    if (SettlesAdvances(btip) && movement != Ert().AdvanceAccount(btip, CellText(cDeviza, row)))
        PrfStd().Alert(Tr(QStringLiteral("rsElolegPar=Nem paraméterezett előleg könyvelés. Rögzítési hiba "
                                         "származhat belőle!!!")));
    const QString remark = CellText(cSzoveg, row);
    if (value < 0 && !RemarkNamesVoucher(*header_->Tables().Bizfej(), remark))
        PrfStd().Alert(Tr(QStringLiteral("rsElolegRef=Az előleg hivatkozásban ismeretlen a bizonylatszám. "
                                         "Kipontozási hiba származik belőle!!!")),
                       remark);
}

void TFkv32Tet::AddOrderAdvance(int row)
{
    if (header_->Header.btip != 10 || !header_->HasUserFields() || Ert().eloleg.trimmed().isEmpty())
        return;
    const QByteArray article = ToCp1250(CellText(cCkod, row));
    const double advance = ArticleFieldNumber(article, Ert().eloleg) * CellNumber(cErtek, row) / 100;
    if (advance <= 0)
        return;
    vouchers::TTetelSave::TSideTotals& totals = header_->Saver().SideTotals;
    totals.advance += advance;
    if (!totals.articles.isEmpty())
        totals.articles += QStringLiteral(", ");
    totals.articles += CellText(cCkod, row);
}
