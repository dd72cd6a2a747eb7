// Row entry of the voucher item window: new and opened rows, the cells as
// they are left, the filling of a row from its article and movement code,
// the row check and the posting.
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/RecordOps.h"

#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/BatchStock.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>

using namespace vouchers;

namespace {

using itemtext::Padded;
using itemtext::Text;

// A null widget counts as not focused, so a button that was not created can be asked about without
// a check at the caller.
bool FocusOn(const QWidget* widget) { return widget && QApplication::focusWidget() == widget; }

// The movement code's sign rule (tiltott 1: no negative value, 2: no
// positive one); a refused value is told.
bool PassesSignRule(const schema::MOZGAS_Record& movement, double value)
{
    // Zero passes both rules. With tiltott 1 a value of -500 is refused and 500 passes, with 2 it
    // is the other way round, and other settings let both signs through.
    if (movement.tiltott == 1 && value < 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsNegativEnabled=Nem lehet negatív értéket rögzíteni")), QString(), true);
        return false;
    }
    if (movement.tiltott == 2 && value > 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsPozitivEnabled=Nem lehet pozitív értéket rögzíteni")), QString(), true);
        return false;
    }
    return true;
}

} // namespace

// Cells are read trimmed, so a cell holding blanks counts as empty in the checks below.
QString TFkv32Tet::CellText(int col, int row) const { return tetelek->Cell(col, row).trimmed(); }

// An empty cell reads as 0. The cache is keyed by the text and not by the cell, so changing a cell
// needs no invalidation: its new text is simply another key.
double TFkv32Tet::CellNumber(int col, int row) const
{
    const QString text = CellText(col, row);
    if (text.isEmpty())
        return 0;
    if (const auto known = cellNumbers_.constFind(text); known != cellNumbers_.cend())
        return *known;
    // Kept small: a window open all day sees many texts.
    if (cellNumbers_.size() >= 4096)
        cellNumbers_.clear();
    return *cellNumbers_.insert(text, TPrfStdNumbers::StrToNum(text));
}

// The rounded figure is what the cell keeps, and later calculations read it back from there:
// 3.14159 with 2 decimals is stored and reused as 3.14.
void TFkv32Tet::SetNumber(int col, int row, double value, int decimals)
{
    tetelek->SetCellText(col, row, QString::number(TPrfStdNumbers::RoundTo(value, decimals), 'f', decimals));
}

// The movement-code column is typed unless the parameter set fixes it.
bool TFkv32Tet::MovementEditable() const { return header_->ParamSet.oszlop[0] >= clEditable; }

// The movement code gives the sign and the article decides whether it counts: keszlet -1 with a
// nonzero kjel gives -1, while the same code with kjel 0 gives 0, a row that moves no stock. Both
// current records must belong to the row in question.
int TFkv32Tet::Direction() const { return CurrentMovement.keszlet * (CurrentArticle.kjel != 0 ? 1 : 0); }

bool TFkv32Tet::OutgoingStockItem() const { return Direction() == -1; }

// Starts a new row by dropping the state left by the previous one. The row's defaults then come
// from the fixed movement code, the row above and the header, in that order, so a later source
// overwrites an earlier one.
void TFkv32Tet::tetelekFelvBegin(int row)
{
    rowPriced_ = false;
    currentRate_ = 0;
    CurrentMovement = {};
    if (!MovementEditable()) {
        tetelek->SetCellText(cKod, row, QString::number(AlapMozgas()));
        MozgasKezel(row);
    }
    // The names and accounts are copied after MozgasKezel, so those of the row above stand
    // whatever the handler wrote. Where the code is typed, MozgasKezel is not run here. The
    // current movement stays blank, and leaving the code cell then resolves it.
    if (header_->CopyAccountCodes() && row > 1) {
        tetelek->SetCellText(cKod, row, CellText(cKod, row - 1));
        if (!MovementEditable())
            MozgasKezel(row);
        for (int col : {cMozgasNev, cFk1, cFk2})
            tetelek->SetCellText(col, row, CellText(col, row - 1));
    }
    if (Sysr().muszamrep && row > 1)
        tetelek->SetCellText(cMuszam, row, CellText(cMuszam, row - 1));
    // A currency already in the row is kept. In the other modes currency and rate are both
    // emptied, so that no later step multiplies by a leftover rate.
    if (header_->ParamSet.deviza == 2) {
        if (CellText(cDeviza, row).isEmpty())
            tetelek->SetCellText(cDeviza, row, header_->devizaIO->text().trimmed());
    } else {
        tetelek->SetCellText(cDeviza, row, QString());
        tetelek->SetCellText(cArfolyam, row, QString());
    }
    CurrentArticle = {};
    // A column the user cannot tab into would stay empty, so the article code comes from the
    // settings.
    if (!tetelek->TabStop(cCkod))
        tetelek->SetCellText(cCkod, row, FromCp1250(Sysr().tckod).trimmed());
    const schema::BIZFEJ_Record& header = header_->Header;
    // The first row of such a voucher proposes what is still open on the voucher it refers to,
    // provided both carry the same six-byte partner code.
    if (row == 1 && header.btip == 7 && header_->RefFound && header_->RefHeader.btip == 1
        && std::memcmp(header_->RefHeader.ugyf, header.ugyf, 6) == 0) {
        const double open = GetVoucherOpenAmount(header_->Tables().Bizfej(), header_->Tables().Biztet(),
                                                 header_->Tables().Bizdev(), false, QByteArray(8, ' '),
                                                 header_->RefHeader, 1);
        SetNumber(cErtek, row, open, Sysr().kpkerekit);
    }
    if (Sysr().megjrep && row > 1)
        tetelek->SetCellText(cSzoveg, row, CellText(cSzoveg, row - 1));
}

// The current movement, job and article describe one row at a time, so returning to an existing
// row has to rebuild them from its cells before any cell handler runs.
void TFkv32Tet::tetelekModosBegin(int row)
{
    CurrentMovement = {};
    CurrentMovement.kod = static_cast<uint16_t>(CellText(cKod, row).toUInt());
    TTopMan& man = header_->Tables();
    ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), Padded<12>(CellText(cMuszam, row)), job_, 'm',
                            header_->Header.btip, oldAccounts_, CurrentMovement);
    // The row counts as priced, so passing through the quantity cell without a change leaves a
    // nonzero value alone unless the settings ask for recalculation.
    rowPriced_ = true;
    double discount = 0;
    LoadArticle(row, discount);
    SetVariantTabStop();
    // The row's own price and quantity replace the article's defaults as the pricing base. Zero or
    // negative cells leave the article's figures in place.
    if (CellNumber(cEgysegar, row) > 0)
        CurrentArticle.ar = float(CellNumber(cEgysegar, row));
    if (CellNumber(cMenny, row) > 0)
        CurrentArticle.alap = float(CellNumber(cMenny, row));
    const double currencyValue = CellNumber(cDevertek, row);
    // The rate is derived from the two values: 40000 beside a currency value of 100 gives 400. A
    // currency value of zero gives rate 0 and avoids the division.
    currentRate_ = header_->ParamSet.deviza == 2 && currencyValue != 0 ? CellNumber(cErtek, row) / currencyValue : 0;
}

void TFkv32Tet::tetelekMezoEnter(int col, int row)
{
    RefreshInfoWindows(row);
    // "Á&rak" is offered in the article cell to a partner with special prices.
    ArMenu->setEnabled(col == cCkod && PartnerHasSpecialPrices());
    // Entering the article cell opens the variant column again if the grid has one.
    // SetVariantTabStop narrows it once the article is known.
    if (col == cCkod)
        tetelek->SetTabStop(cVjel, productColumn_);
    if (col == cVjel)
        VariantColumnEnter(tetelek->Row());
    // The text on entry is kept for the comparison on exit. It is compared as text, so "5" changed
    // to "5.00" would count as a new quantity.
    if (col == cMenny)
        oldQuantity_ = CellText(cMenny, tetelek->Row());
    if (col == cEgysegar)
        oldPrice_ = CellText(cEgysegar, tetelek->Row());
}

// Reads the row's article into the current article; false has told why.
bool TFkv32Tet::LoadArticle(int row, double& discount)
{
    CurrentArticle = {};
    const QByteArray code = Padded<8>(CellText(cCkod, row));
    // During posting an article is read once per code, and its discount is kept with it, because
    // the header that influences both is the same for all rows. A failed read is not stored and
    // would be tried again.
    if (checkingAll_) {
        const auto read = postedArticles_.find(code);
        if (read != postedArticles_.end()) {
            std::tie(CurrentArticle, discount) = read->second;
            return true;
        }
    }
    // The code goes into the record before the call, since LoadArticleForRow is given no other key
    // to the article.
    std::memcpy(CurrentArticle.ckod, code.constData(), 8);
    schema::SZALIT_Record supplier{};
    float percent = 0;
    TTopMan& man = header_->Tables();
    const bool loaded = LoadArticleForRow(man.Ctorzs(), man.Szalit(), man.Vamtar(), man.Engedm(), header_->Header,
                                          CurrentArticle, supplier, percent);
    discount = percent;
    if (loaded && checkingAll_)
        postedArticles_[code] = {CurrentArticle, discount};
    return loaded;
}

// Runs the work that belongs to the cell being left. False refuses the cell, and true lets the
// user go on even where a handler found something that SorEllenor will refuse later.
bool TFkv32Tet::tetelekMezoExit(int col, int row)
{
    if (row == 0)
        return true;
    switch (col) {
    case cKod:
        // A code that is already resolved is not handled again. After tetelekFelvBegin with a
        // typed code column the current code is 0, so the first exit does go through MozgasKezel.
        if (CurrentMovement.kod != 0 && CellText(cKod, row).toUInt() == CurrentMovement.kod)
            return true;
        return MozgasKezel(row);
    case cFk1:
    case cFk2:
    case cFk3:
    case cFk4:
        // The result is ignored here, so a wrong account does not hold the user in the cell.
        // SorEllenor repeats the test with the side of the account and refuses the row.
        szamlaell(row, col, ' ');
        return true;
    case cMuszam:
        muszamtest(row);
        return true;
    case cDeviza:
        // The currency's rate, unless the row has one.
        if (CellNumber(cArfolyam, row) == 0)
            SetNumber(cArfolyam, row, arfolyamtest(row), 4);
        return true;
    case cDevertek:
        // A currency value of 100 at rate 400 gives 40000, rounded as the settings say. Without a
        // rate the value cell is left as it is.
        if (header_->ParamSet.deviza == 2 && CellNumber(cArfolyam, row) != 0)
            SetNumber(cErtek, row, CellNumber(cDevertek, row) * CellNumber(cArfolyam, row), Sysr().kpkerekit);
        return true;
    case cCkod: {
        const QString code = CellText(cCkod, row);
        if (code.isEmpty()) {
            // With a typed movement code a row may do without an article. The two buttons are let
            // through as well, since otherwise an empty row could not be abandoned.
            if (MovementEditable() || FocusOn(BtnTorol) || FocusOn(BtnPardon))
                return true;
            PrfStd().Alert(Tr(QStringLiteral("rsCikkkell=A cikk mezőt ki kell tölteni")), QString(), true);
            return false;
        }
        // The article is already loaded: the row is filled again with the discount in its own
        // cell, and the reservations are not offered a second time.
        if (Text(CurrentArticle.ckod) == code && !Text(CurrentArticle.cnev).isEmpty()) {
            cikk_handler(row, false, CellNumber(cEngedmeny, row));
            SetVariantTabStop();
            return true;
        }
        rowPriced_ = false;
        double discount = 0;
        if (!LoadArticle(row, discount)) {
            CurrentArticle = {};
            // The cell is refused even when a new article is created here. The next exit decides
            // whether the code can be loaded.
            if (Sysr().cikkarban && PrfStd().Confirm(QStringLiteral("rsTetel=Tétel-cikk"), Tr(QStringLiteral("rsUj=Új"))))
                NewCikk(row);
            return false;
        }
        cikk_handler(row, false, discount);
        // Reservations are offered before the permit is tested. On a refusal the current article
        // is emptied, because with it still loaded the next exit would take the short branch above
        // and skip both tests.
        if (OutgoingStockItem() && (!FoglalasKezel(row) || !EngedelyTest(row))) {
            CurrentArticle = {};
            return false;
        }
        SetVariantTabStop();
        SerialsOnEntry(row, false);
        return true;
    }
    case cMenny:
        // A typed quantity becomes the pricing base and reopens the pricing, so the value is
        // worked out again below.
        if (CellText(cMenny, row) != oldQuantity_) {
            CurrentArticle.alap = float(CellNumber(cMenny, row));
            rowPriced_ = false;
        }
        KeszletTest(row);
        ProposePrice(row);
        // A nonzero value on a priced row survives, for example one typed by hand, unless the
        // settings demand that value follows quantity.
        if (CellNumber(cErtek, row) == 0 || Sysr().ertekszam || !rowPriced_)
            ertek_tolt(row);
        if (Sysr().mennyi)
            QuantitiesOfRow(row);
        SerialsOnEntry(row, true);
        // The storage location is asked for here just on new vouchers with the location setting
        // on. Otherwise HelyTest is not called at all.
        return !(header_->EditMode == 1 && Sysr().rakthely) || HelyTest(row);
    case cEgysegar:
        // An unchanged price leaves the value alone, so tabbing through does not overwrite a typed
        // value.
        if (CellText(cEgysegar, row) != oldPrice_) {
            CurrentArticle.ar = float(CellNumber(cEgysegar, row));
            rowPriced_ = false;
            ertek_tolt(row);
        }
        return true;
    case cEngedmeny:
        // The percentage is used once: ertek_tolt runs while it is still in the cell, then the
        // cell is emptied so that the next exit does not run it again. If the settings want a
        // trace, the figure is copied to the text column before it is cleared.
        if (CellNumber(cEngedmeny, row) != 0) {
            rowPriced_ = false;
            ertek_tolt(row);
            if (Sysr().engmarad)
                tetelek->SetCellText(cSzoveg, row, CellText(cEngedmeny, row));
            tetelek->SetCellText(cEngedmeny, row, QString());
        }
        return true;
    case cErtek: {
        const double value = CellNumber(cErtek, row);
        // The currency side is matched before the checks, so it already fits the typed value if
        // one of them refuses the cell.
        if (header_->ParamSet.deviza == 2)
            MatchCurrencyValue(row, value);
        if (!ContractAllowsValue(row))
            return false;
        if (CurrentMovement.nullatil == 1 && value == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsNulla=Nem lehet nulla értéket rögzíteni")), QString(), true);
            return false;
        }
        return PassesSignRule(CurrentMovement, value);
    }
    default:
        return true;
    }
}

// The value typed beside a currency value gives the rate; beside a rate
// alone, the currency value.
void TFkv32Tet::MatchCurrencyValue(int row, double value)
{
    // A currency value takes precedence and overwrites the rate: 40000 beside 100 gives 400.0000.
    // With rate 400 alone the currency value becomes 100. With neither, nothing changes. The
    // member keeps the unrounded rate, while the cell shows four decimals.
    const double currencyValue = CellNumber(cDevertek, row);
    const double rate = CellNumber(cArfolyam, row);
    if (currencyValue != 0) {
        currentRate_ = value / currencyValue;
        SetNumber(cArfolyam, row, currentRate_, 4);
    } else if (rate != 0) {
        SetNumber(cDevertek, row, value / rate, Sysr().kpdevker);
    }
}

// The variant column is typed only for an article with a product structure.
void TFkv32Tet::SetVariantTabStop()
{
    if (!productColumn_)
        return;
    schema::STRFEJ_Record structure{};
    uint8_t key[255] = {};
    std::memcpy(key, CurrentArticle.ckod, sizeof CurrentArticle.ckod);
    // The key holds the article code followed by zeros, so the search lands on the first structure
    // at or after it. That may belong to the next article, hence the comparison of the codes.
    const bool found = header_->Tables().Strfej()->btrv(engine::op::kGetGreaterOrEqual, &structure, 0, key)
                       && std::memcmp(structure.kod, CurrentArticle.ckod, sizeof structure.kod) == 0;
    tetelek->SetTabStop(cVjel, found);
}

// The row from its article: movement code, name, unit, VAT, value.
void TFkv32Tet::cikk_handler(int row, bool fromList, double discount)
{
    const QString code = Text(CurrentArticle.ckod);
    // A repeated article is just a warning, given once however many rows hold it. The filling goes
    // on.
    if (Ert().tetelexist)
        for (int other = 1; other < tetelek->RowCount(); ++other)
            if (other != row && CellText(cCkod, other) == code) {
                PrfStd().Alert(Tr(QStringLiteral("rsCikkExist=A cikk már szerepel a karbantartóban")),
                               Text(CurrentArticle.cnev));
                break;
            }
    // VAT rows keep the cells they were built with, so the article's defaults must not be written
    // over them.
    if (CellText(cTettip, row).toInt() == kVatRowKind)
        return;
    AdvanceMovement(row);
    ArticleAssignments(row);
    // A summary entry has the last word on the movement code. It is resolved again at once,
    // because the VAT exemption and stock direction used further down depend on the current
    // movement.
    const Tert::TFormulaRow* summary = SummaryEntry();
    if (summary) {
        tetelek->SetCellText(cKod, row, QString::number(summary->Values[header_->Header.btip]));
        MozgasKezel(row);
    }
    tetelek->SetCellText(cCikkNev, row, Text(CurrentArticle.cnev));
    tetelek->SetCellText(cUgylet, row, QString::number(CurrentArticle.ugylet));
    if (fromList) {
        // Where a quantity will be typed, the price is emptied and left to the exit of the
        // quantity cell. Where it will not, no such exit comes and the price is set now.
        if (tetelek->TabStop(cMenny))
            tetelek->SetCellText(cEgysegar, row, QString());
        else
            SetNumber(cEgysegar, row, ArKezel(row), Sysr().kpartiz);
    }
    // A quantity already in the row is kept. A proposed one is also stored as the old quantity, so
    // accepting it unchanged is not taken for an edit.
    if (CellText(cMenny, row).isEmpty() || CellNumber(cMenny, row) == 0) {
        // An article saved without a base quantity is priced by the piece.
        if (summary)
            CurrentArticle.alap = float(SummaryQuantity(row, summary->Second));
        else if (CurrentArticle.alap == 0)
            CurrentArticle.alap = 1;
        SetNumber(cMenny, row, CurrentArticle.alap, Sysr().kpmenytiz);
        oldQuantity_ = CellText(cMenny, row);
    }
    if (discount != 0)
        SetNumber(cEngedmeny, row, discount, 2);
    tetelek->SetCellText(cMe, row, Text(CurrentArticle.mee));
    // The article named by the afakod setting keeps the VAT already in the row. Both codes are
    // padded to eight characters before they are compared.
    if (Padded<8>(code) != Sysr().afakod.leftJustified(8, ' ', true))
        tetelek->SetCellText(cAfa, row, QString::number(CurrentArticle.afa));
    // Without a quantity stop nothing later would work out the value, so it is done here.
    if (!tetelek->TabStop(cMenny))
        ertek_tolt(row);
    // The article's own VAT kind goes in first and the movement code's exceptions follow. In the
    // reverse order the article would undo them.
    tetelek->SetCellText(cTettip, row, QString::number(CurrentArticle.afakapcs));
    if (IsVatExemptKind(CurrentMovement))
        tetelek->SetCellText(cAfa, row, QStringLiteral("0"));
    if (CurrentMovement.arfajta == 38 || CurrentMovement.arfajta == 42 || CurrentMovement.arfajta == 44)
        tetelek->SetCellText(cTettip, row, QStringLiteral("0"));
    // While all rows are checked, the article is just remembered. The units pane is then refreshed
    // once, for the last one.
    if (Sysr().mennyi) {
        if (checkingAll_)
            unitsArticle_ = CurrentArticle;
        else
            ShowUnitsOfArticle();
    }
    tetelek->SetCellText(cSzarmazas, row, Text(CurrentArticle.szarmazas));
}

bool TFkv32Tet::tetelekFelvEnd(int row)
{
    // A row left for Törlés or ÁFA before its first account is not checked.
    if ((FocusOn(BtnTorol) || FocusOn(AfaBtn)) && CellText(cFk1, row).isEmpty())
        return true;
    // The changed flag is set only after the row passes. It is what makes the posting read the
    // grid again on an existing voucher.
    if (!SorEllenor(row))
        return false;
    changed_ = true;
    if (tetelek->DataRowCount() >= kWarnRows)
        PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                       QString::number(kWarnRows));
    return true;
}

bool TFkv32Tet::tetelekModosEnd(int row)
{
    // Leaving for either button skips the check and leaves the changed flag as it was.
    if (FocusOn(BtnPardon) || FocusOn(BtnTorol))
        return true;
    if (!SorEllenor(row))
        return false;
    changed_ = true;
    return true;
}

// The gate for a whole row, used when a row is left and again for each row in posting. The caller
// must have resolved the current movement and job for this row. The article is loaded here if
// needed, and the first failing check ends the test with its message.
bool TFkv32Tet::SorEllenor(int row)
{
    // 1
    if (row == 0)
        return true;
    const double value = CellNumber(cErtek, row);
    // 2
    if (CurrentMovement.nullatil == 1 && value == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsNulla=Nem lehet nulla értéket rögzíteni")), QString(), true);
        return false;
    }
    // 3
    const int debits = int(!CellText(cFk1, row).isEmpty()) + int(!CellText(cFk3, row).isEmpty());
    // Accounts must come in equal numbers on both sides. Fk1 with Fk2 passes, as does Fk1 with
    // Fk4, while Fk1 and Fk3 against Fk2 alone is 2 to 1 and is refused. No account at all also
    // balances.
    const int credits = int(!CellText(cFk2, row).isEmpty()) + int(!CellText(cFk4, row).isEmpty());
    if (debits != credits) {
        PrfStd().Alert(Tr(QStringLiteral("rsFellabas=Féllábas könyvelés")), QString(), true);
        return false;
    }
    // 4
    if (!PassesSignRule(CurrentMovement, value))
        return false;
    // 5
    if (!muszamtest(row))
        return false;
    const QString code = CellText(cCkod, row);
    if (!code.isEmpty()) {
        // In posting the current article is usually still that of an earlier row, so it is loaded
        // and the row filled from it. An article already in hand is just tested for its status.
        if (Text(CurrentArticle.ckod) != code) {
            double discount = 0;
            if (!LoadArticle(row, discount))
                return false;
            cikk_handler(row, false, discount);
        } else if (CurrentArticle.stat == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), code, true);
            return false;
        }
        if (OutgoingStockItem() && !EngedelyTest(row))
            return false;
        if (!PricedRowHasValue(row))
            return false;
    }
    // 6
    if (!szamlaell(row, cFk1, 'T') || !szamlaell(row, cFk2, 'K') || !szamlaell(row, cFk3, 'T')
        || !szamlaell(row, cFk4, 'K'))
        return false;
    // 7
    CheckAdvanceRow(row);
    // 8
    if (CellText(cTettip, row).toInt() != kVatRowKind && IsVatExemptKind(CurrentMovement))
        tetelek->SetCellText(cAfa, row, QStringLiteral("0"));
    // 9
    if (Ert().arellenor && !limitar(row) && Ert().arstop)
        return false;
    // 10 (the posting totals once, after all its rows)
    if (!checkingAll_)
        bruttotable();
    // 11
    bool result = true;
    // An article without stock keeping (kjel 0) may not stand on an account flagged 0x04 in either
    // of the first two account cells. An account that cannot be read does not refuse the row.
    for (int col : {cFk1, cFk2}) {
        schema::SZAMLA_Record account{};
        if (!code.isEmpty() && CurrentArticle.kjel == 0 && ReadAccountOnce(Padded<8>(CellText(col, row)), account)
            && (account.jelzo & 0x04)) {
            PrfStd().Alert(Tr(QStringLiteral("rsInvalidKeszlet=A cikk nem készletes számlán szerepel")),
                           Text(CurrentArticle.cnev), true);
            result = false;
            break;
        }
    }
    if (!result)
        return false;
    // 12
    if (CurrentArticle.charge == 2 && CurrentMovement.keszlet != 0 && Ert().bevcharge
        && (TetelRow(row).IsNone() || TetelRow(row).Lists().batches.empty())) {
        // Reached for a stock-moving row whose article has charge 2 when the setting demands
        // batches and the row has no side list, or one without a batch.
        PrfStd().Alert(Tr(QStringLiteral("A Charge mezőt ki kell tölteni")), QString(), true);
        return false;
    }
    // 13
    if (!CellText(cMuszam, row).isEmpty() && job_.keret != 0 && CurrentMovement.keszlet < 0 && !SzerzodesTest(row))
        return false;
    // 14
    return header_->EditMode != 1 || HelyTest(row);
}

// The units menu and pane for the current article.
void TFkv32Tet::ShowUnitsOfArticle()
{
    MennyMnuLoad(QByteArray(CurrentArticle.ckod, 8));
    QuantitiesOfArticle();
}

// Rows left empty (an added row nothing was typed into) are not kept.
void TFkv32Tet::TakeRows()
{
    // While the grid is behind, the item images are the newer data and reading the grid would
    // bring back old rows. Otherwise the grid is the source.
    const int rows = gridBehind_ ? header_->ItemCount : tetelek->DataRowCount();
    if (gridBehind_) {
        tetelek->RoundTripVar(rows);
    } else {
        tetelek->FillVar();
        FillTetelRow(rows);
    }
    TItems& items = header_->Items();
    // Kept rows move forward over the empty ones. If the second of three rows is blank, the third
    // goes to slot two and the count becomes 2. The target is at or before the source, so no
    // unread row is overwritten.
    int count = 0;
    for (int i = 0; i < rows; ++i) {
        const TItemImage& item = items[size_t(i)];
        if (item.kod != 0 || !IsBlank(item.ckod, sizeof item.ckod) || item.ertek != 0)
            items[size_t(count++)] = item;
    }
    // The freed slots are cleared, so no old image or side-list number stays behind the new count.
    for (int i = count; i < rows; ++i)
        items[size_t(i)] = {};
    header_->ItemCount = count;
}

void TFkv32Tet::RefillGrid()
{
    FillGridFromRows();
    bruttotable();
}

void TFkv32Tet::FillGridFromRows()
{
    // Grid row 1 shows item 0. The side-list number must be attached to each row again, since
    // TetelRow finds the batches and the box through it.
    tetelek->FillGrid(header_->ItemCount);
    for (int row = 1; row <= header_->ItemCount; ++row)
        tetelek->SetRowObject(row, header_->Items()[size_t(row - 1)].sideList);
    gridBehind_ = false;
}

// Finishes the open row, recalculates, builds the VAT rows, checks every row, then the batches as
// a whole, and hands over to the header window. GridResult 1 means go on, and 2 stops the checks.
// An early return leaves the window open.
void TFkv32Tet::BtnRendbenClick()
{
    // 1
    Posted = true;
    // Taking the focus first matters: the row end below skips its check while the delete or VAT
    // button has it.
    BtnRendben->setFocus();
    AfaBtn->setEnabled(true);
    // 2
    if (tetelek->Mode() == TXGrid::mdNewRow && !CellText(cKod, tetelek->Row()).isEmpty()) {
        // A new row still being typed is ended as if the user had left it. One without a movement
        // code is passed over here.
        if (!tetelekFelvEnd(tetelek->Row()))
            return;
        tetelek->Nezeget();
    }
    const schema::BIZFEJ_Record& header = header_->Header;
    // The settings are read once and held for the whole posting. The guard drops them on every way
    // out, early returns included.
    struct TPostingSettings {
        TFkv32Tet* window;
        ~TPostingSettings() { window->postingSettings_.reset(); }
    } postingSettings{this};
    postingSettings_ = TVoucherSettings::Current();
    // 3
    if (changed_ || header_->EditMode == 1) {
        TakeRows();
        TTopMan& man = header_->Tables();
        // The recalculation works on the item images, so TakeRows must come first. Whatever count
        // it leaves becomes the new item count.
        int count = header_->ItemCount;
        RecalcVoucherRows(man.Engtip(), man.Ctorzs(), man.Vamtar(), man.Mozgas(), header, discountEntries_, count,
                          header_->Items(), TPriceSettings::Current());
        header_->ItemCount = count;
        // The VAT rows are built on the recomputed rows (not for a storno, nor
        // beside an advance row, whose VAT is its own); the grid is filled
        // once, after them.
        gridBehind_ = true;
        const TItems& rows = header_->Items();
        const bool advanceRow = std::any_of(rows.begin(), rows.begin() + header_->ItemCount,
                                            [&](const TItemImage& item) { return Ert().IsAdvanceMove(header.btip, item.kod); });
        if (header.btip != 9 && !advanceRow)
            AfaBtnClick();
        // The totals follow the row checks below, which may change the rows.
        if (gridBehind_)
            FillGridFromRows();
        const bool bankOrCash = header.btip == 3 || header.btip == 4
                                || ((header.btip == 7 || header.btip == 8) && header_->SzamlaTip->currentIndex() == 1);
        if (Sysr().bankbiz && header_->SzamlaTip->currentIndex() != 2 && bankOrCash) {
            bruttotable();  // shown with the question
            uint8_t key[255] = {};
            // The key of the referenced voucher is its type, eight bytes of number and three of
            // date. The header's date field is one byte longer, so its first byte is skipped.
            key[0] = header.htip;
            std::memcpy(key + 1, header.hszam, 8);
            std::memcpy(key + 9, header.hdatum + 1, 3);
            schema::BIZFEJ_Record reference{};
            const double referenced = man.Bizfej()->btrv(engine::op::kGetEqual, &reference, 0, key) ? reference.ertek : 0;
            // A reference that is not found counts as 0, and differences up to 0.0001 pass as
            // rounding. If the user declines, row 1 gets the referenced amount and the window
            // stays open to be looked at.
            if (std::abs(header_->ItemTotal() - referenced) > 0.0001
                && !PrfStd().Confirm(QStringLiteral("rsBankegyenleg=Pénzügyi teljesítés nem azonos a számlával. Rögzíthető?"))) {
                SetNumber(cErtek, 1, referenced, Sysr().kpkerekit);
                TakeRows();
                bruttotable();
                GridResult = 2;
                return;
            }
        }
        GridResult = 1;
    } else {
        // Nothing was changed on an existing voucher. In edit mode 2 its rows are still checked.
        // In other modes the row and batch checks are skipped, but EndEdit is called all the same.
        GridResult = header_->EditMode == 2 ? 1 : 2;
    }
    // 4-6
    std::map<std::pair<QByteArray, QByteArray>, double> batches;
    // Begun afresh at each attempt, so totals from a refused posting are not carried into the next
    // one.
    header_->Saver().SideTotals = {};
    // From here articles are cached, and totals and the units pane are put off. The caches are
    // emptied first because records may have changed since the last attempt.
    checkingAll_ = true;
    postedArticles_.clear();
    postedAccounts_.clear();
    postedAssignments_.clear();
    // Runs on every way out, also after close(). The flag falls before the totals are made. Being
    // declared later than the settings guard, it is destroyed earlier, so the posting settings
    // still hold during bruttotable.
    struct TCheckingAll {
        TFkv32Tet* window;
        ~TCheckingAll()
        {
            window->checkingAll_ = false;
            window->bruttotable();
            if (window->unitsArticle_) {
                // ShowUnitsOfArticle works on the current article, so the remembered one is
                // swapped in for the call and the original swapped back.
                std::swap(window->CurrentArticle, *window->unitsArticle_);
                window->ShowUnitsOfArticle();
                std::swap(window->CurrentArticle, *window->unitsArticle_);
                window->unitsArticle_.reset();
            }
        }
    } checkingAll{this};
    // Each movement code and job number is resolved once: what it gives
    // does not depend on the row.
    struct TResolved {
        schema::MOZGAS_Record movement;
        schema::MUSZAM_Record job;
        TMovementAccounts accounts;
    };
    std::map<std::pair<uint16_t, QByteArray>, TResolved> resolvedMovements;
    for (int row = 1; row <= header_->ItemCount && GridResult == 1; ++row) {
        CurrentMovement = {};
        CurrentMovement.kod = static_cast<uint16_t>(CellText(cKod, row).toUInt());
        const QByteArray jobNumber = Padded<12>(CellText(cMuszam, row));
        const auto key = std::make_pair(CurrentMovement.kod, jobNumber);
        const auto resolved = resolvedMovements.find(key);
        bool resolves = resolved != resolvedMovements.end();
        // All three results are restored together, since the row check reads the job as well as
        // the movement. Twenty rows with one code and one job number cost a single resolution.
        if (resolves) {
            CurrentMovement = resolved->second.movement;
            job_ = resolved->second.job;
            oldAccounts_ = resolved->second.accounts;
        } else {
            TTopMan& man = header_->Tables();
            resolves = ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), jobNumber, job_, 'm',
                                               header.btip, oldAccounts_, CurrentMovement);
            if (resolves)
                resolvedMovements[key] = {CurrentMovement, job_, oldAccounts_};
        }
        // The first bad row stops the posting, and the cursor goes to its movement code so the
        // user sees which one it was.
        if (!resolves || !SorEllenor(row)) {
            GridResult = 2;
            tetelek->SetCellPos(cKod, row);
            return;
        }
        AddOrderAdvance(row);
        if (!Sysr().bizmin || Direction() == 0 || CurrentArticle.charge == 0)
            continue;
        const TItemImage& item = header_->Items()[size_t(row - 1)];
        const TSideLists& sides = header_->SideLists;
        // Side lists are numbered from 1 and 0 means none, so number 3 is sides[2]. A number
        // beyond the list is treated as none.
        const TItemSideList* side =
            item.sideList > 0 && item.sideList <= sides.size() ? &sides[item.sideList - 1] : nullptr;
        if (!side || side->batches.empty()) {
            PrfStd().Alert(Tr(QStringLiteral("rsChargeNotExist=Ilyen egyedi azonosító nincs a rendszerben")),
                           QString(), true);
            GridResult = 2;
            return;
        }
        // Issues are added up per batch and article across all rows. Receipts need their batch
        // too, but do not draw on stock and are left out of the sum.
        if (Direction() < 0)
            for (const TBatchEntry& batch : side->batches)
                batches[{QByteArray(batch.charge, 15), QByteArray(item.ckod, 8)}] += batch.menny;
    }
    // 7
    if (header_->Saver().SideTotals.advance > 0)
        header_->Header.stat = 5;
    // 8: the batches issued are held against their stock together.
    const bool checkBatches = header_->EditMode == 1 || Sysr().chargemod;
    for (const auto& [key, needed] : batches) {
        if (!checkBatches || GridResult != 1)
            break;
        TTopMan& man = header_->Tables();
        // Serial numbers count a piece a row: their rows carry no quantity.
        schema::CTORZS_Record article{};
        // The article is read again because the current one belongs to the last row checked. It
        // must be read before the probe is filled, as the batch warehouse depends on it.
        const int mode = vouchers::ops::ReadEqual(man.Ctorzs(), 0, key.second.constData(), 8, article) ? article.charge : 0;
        schema::BIZMIN_Record probe{};
        std::memcpy(probe.charge, key.first.constData(), 15);
        std::memcpy(probe.ckod, key.second.constData(), 8);
        std::memcpy(probe.raktar, BatchWarehouse(header, article), 6);
        bool committed = false;
        const double available =
            GetChargeStock(probe, committed, man.Labfej(), mode, *man.Bizmin(), *man.Biztet(), man.Foglal());
        // Testing the sum catches what single rows hide: with 10 in stock, rows of 6 and 5 each
        // fit, but together they leave -1 and are refused. The small tolerance absorbs rounding.
        if (available - needed < -0.0001) {
            PrfStd().Alert(Tr(QStringLiteral("rsChargeMinusz=Mínusz készlet charge szerint")),
                           FromCp1250(key.second).trimmed() + u'(' + FromCp1250(key.first).trimmed() + u')', true);
            GridResult = 2;
            return;
        }
    }
    // 10
    header_->GridResult = GridResult;
    // Raised before EndEdit so that it holds during the save and the closing. If the save is
    // refused it is taken back, and grid and totals are rebuilt from the item images.
    closing_ = true;
    if (header_->EndEdit()) {
        close();
    } else {
        closing_ = false;
        RefillGrid();
    }
}

