// The values and totals of the item rows: the value of a row, gross to net
// and back, the panel's gross, net and VAT, and the VAT rows of the voucher.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/frames/functions/ParamSections.h"
#include "app/invoicing/agridocs/rules/ProducerDocuments.h"
#include "app/records/articles/ArticleRecord.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

using namespace vouchers;
using itemtext::Padded;
using itemtext::Text;

namespace {

// The qualification choice of a margin-VAT voucher.
constexpr int kMarginVatChoice = 3;

// The record types whose rows are valued as quantity x price.
constexpr uint8_t kProductType = 5;
constexpr uint8_t kServiceType = 6;

// Compares the full fixed-width fields, blanks included, so both rows must be padded alike. Price,
// VAT rate and movement code play no part.
bool SameRowKey(const TItemImage& a, const TItemImage& b)
{
    return std::memcmp(a.ckod, b.ckod, 8) == 0 && std::memcmp(a.cikkNev, b.cikkNev, 40) == 0
           && std::memcmp(a.muszam, b.muszam, 12) == 0;
}

// A row of no values with blank texts.
TItemImage BlankRow()
{
    // Numbers start at zero, but the text fields need blanks, as they are compared and stored
    // blank-padded. The 32 bytes from fk1 cover more than the 8 that are read elsewhere as one
    // account.
    TItemImage row{};
    for (auto [field, size] : {std::pair{row.mozgasNev, 40}, {row.fk1, 32}, {row.muszam, 12}, {row.deviza, 3},
                               {row.ckod, 8}, {row.cikkNev, 40}, {row.me, 2}, {row.szoveg, 40}})
        std::memset(field, ' ', size_t(size));
    return row;
}

// Removes the row, moving the following ones up and zeroing the freed last.
void RemoveRow(TItems& items, int& count, int index)
{
    // Needs an index below count. With 3 rows and index 0, rows 1 and 2 move to 0 and 1, slot 2 is
    // zeroed and count becomes 2. A caller looping forward must look at the same index again.
    for (int i = index; i + 1 < count; ++i)
        items[size_t(i)] = items[size_t(i + 1)];
    items[size_t(count - 1)] = {};
    --count;
}

} // namespace

// Splits a gross amount: the VAT is returned and amount is reduced to the net in place. For 1270
// at 27 percent, 1270 * 100 / 127 is 1000, the VAT is 270 and amount becomes 1000.
double TFkv32Tet::afaszamitas(double& amount, int rate)
{
    // The VAT is rounded to a whole number. The added 0.001 lifts a positive result that lies just
    // under a half, through floating-point error, over it.
    const double vat = std::round(rate * (amount * 100 / (rate + 100)) / 100 + 0.001);
    amount -= vat;
    return vat;
}

void TFkv32Tet::ConnectTotals()
{
    connect(BtnBtto, &QPushButton::clicked, this, [this] { BtnBttoClick(); });
    connect(Bruttszmts1, &QAction::triggered, this, [this] { BtnBttoClick(); });
    connect(MnuNetto, &QAction::triggered, this, [this] { MnuNettoClick(); });
    connect(BtnPlusz, &QPushButton::clicked, this, [this] { BtnPluszClick(); });
    connect(BtnMinusz, &QPushButton::clicked, this, [this] { BtnMinuszClick(); });
}

void TFkv32Tet::ertek_tolt(int row)
{
    // With an option below 2 and ertekszam set, the value follows each change of price or
    // quantity. Otherwise it is computed only until rowPriced_ is set, so a value corrected by
    // hand is not overwritten.
    if (!((ComputationOption() < 2 && Sysr().ertekszam) || !rowPriced_))
        return;
    const double price = CellNumber(cEgysegar, row);
    const double quantity = CellNumber(cMenny, row);
    // Returning before rowPriced_ is set keeps an incomplete row open for its first valuation. A
    // negative quantity passes, a price that is not positive does not.
    if (!ArticleValueComputed() || price <= 0 || quantity == 0)
        return;
    const double discount = CellNumber(cEngedmeny, row);
    // Example: 3 pieces at 200 with a 10 percent discount give 600 - 60 = 540.
    const double value =
        TPrfStdNumbers::RoundTo(quantity * price - price * quantity * discount / 100, Sysr().kpkerekit);
    rowPriced_ = true;
    SetNumber(cErtek, row, value, Sysr().kpkerekit);
    const double rate = CellNumber(cArfolyam, row);
    // A rate of 0 would divide by zero, so the currency value becomes 0. With a rate of 400, the
    // 540 above gives 1.35 before rounding.
    if (rate != 0) {
        SetNumber(cDevertek, row, value / rate, Sysr().kpdevker);
    } else {
        currentRate_ = 1;
        SetNumber(cDevertek, row, 0, Sysr().kpdevker);
    }
}

// Several steps branch on this number: below 2, ertek_tolt may recompute values and the VAT button
// compacts the rows; at 0, bruttotable works out the VAT itself while there is no VAT row.
int TFkv32Tet::ComputationOption() const { return header_->ParamSet.szamitas; }

// Looks at CurrentArticle and not at a row, so the row's article must be loaded before ertek_tolt
// or PricedRowHasValue is called.
bool TFkv32Tet::ArticleValueComputed() const
{
    return CurrentArticle.isz == kProductType || CurrentArticle.isz == kServiceType;
}

// Refuses a row that has a positive price and a quantity but a value of 0. Types valued as
// quantity times price pass at once, as ertek_tolt computes their value.
bool TFkv32Tet::PricedRowHasValue(int row)
{
    if (ArticleValueComputed() || CellNumber(cErtek, row) != 0 || CellNumber(cEgysegar, row) <= 0
        || CellNumber(cMenny, row) == 0)
        return true;
    // A type missing from the list of types is shown in the alert by its number.
    const int line = ArticleTypeLine(CurrentArticle.isz);
    const QString type = line < 0 ? QString::number(CurrentArticle.isz) : ArticleTypeLines().at(line);
    PrfStd().Alert(Tr(QStringLiteral("rsNulla=Nem lehet nulla értéket rögzíteni")),
                   Text(CurrentArticle.ckod) + u' ' + Text(CurrentArticle.cnev) + QStringLiteral(": ") + type, true);
    return false;
}

bool TFkv32Tet::MarginVatVoucher() const { return header_->SzamlaTip->currentIndex() == kMarginVatChoice; }

// Turns the value cell from gross to net. The result is written over the gross value, so a second
// call would take VAT off again: 1270 becomes 1000 and then 787 at 27 percent.
void TFkv32Tet::BtnBttoClickWithoutSetfocus(int row)
{
    double amount = CellNumber(cErtek, row);
    int rate = CellText(cAfa, row).toInt();
    // On a margin-VAT voucher the percentage comes from the job's arres. If the job number is not
    // found, the row's own VAT rate stays in use.
    if (MarginVatVoucher()) {
        schema::MUSZAM_Record job{};
        uint8_t key[255] = {};
        std::memcpy(key, Padded<12>(CellText(cMuszam, row)).constData(), 12);
        if (header_->Tables().Muszam()->btrv(engine::op::kGetEqual, &job, 0, key))
            rate = int(job.arres);
    }
    afaszamitas(amount, rate);
    SetNumber(cErtek, row, amount, Sysr().kpkerekit);
    const double exchangeRate = CellNumber(cArfolyam, row);
    // The currency value is derived again from the new net amount, so that both columns agree; a
    // rate of 0 skips the division.
    if (header_->ParamSet.deviza == 2 && exchangeRate != 0)
        SetNumber(cDevertek, row, amount / exchangeRate, Sysr().kpdevker);
}

void TFkv32Tet::BtnBttoClick()
{
    const int row = tetelek->Row();
    if (row < 1)
        return;
    BtnBttoClickWithoutSetfocus(row);
    bruttotable();
    tetelek->setFocus();
}

void TFkv32Tet::MnuNettoClick()
{
    const int row = tetelek->Row();
    if (row < 1)
        return;
    const double value = CellNumber(cErtek, row);
    // Adds VAT rounded to a whole number: 1000 at 27 percent becomes 1270, and 79 becomes 79 + 21
    // = 100.
    SetNumber(cErtek, row, value + std::round(CellText(cAfa, row).toInt() / 100.0 * value), Sysr().kpkerekit);
    bruttotable();
}

void TFkv32Tet::StepValue(double step)
{
    const int row = tetelek->Row();
    bool readable = false;
    // A decimal comma is accepted, so "12,5" reads as 12.5. An empty or unreadable cell ends the
    // step without a change.
    const double value = QString(CellText(cErtek, row)).replace(u',', u'.').toDouble(&readable);
    if (row < 1 || !readable)
        return;
    SetNumber(cErtek, row, value + step, Sysr().kpkerekit);
    bruttotable();
    changed_ = true;
}

void TFkv32Tet::BtnPluszClick() { StepValue(1); }
void TFkv32Tet::BtnMinuszClick() { StepValue(-1); }

TVoucherSettings TFkv32Tet::VoucherSettings() const
{
    // Settings held in postingSettings_ take precedence, so the steps of one posting work with the
    // same set; otherwise the current ones are fetched.
    return postingSettings_ ? *postingSettings_ : TVoucherSettings::Current();
}

// Recomputes the panel from the grid's cells, not from the header's items, so it has to run after
// a cell changes. It leaves GrossTotal for the warranty window and changes no row.
void TFkv32Tet::bruttotable()
{
    std::vector<std::pair<double, int>> groups;  // amount, VAT rate, in order of first appearance
    double gross = 0, net = 0, vat = 0;
    bool vatRow = false;
    TTopMan& man = header_->Tables();
    const schema::BIZFEJ_Record& header = header_->Header;
    // The settings are read once, at the first row with an article: they
    // read the company's files.
    std::optional<TVoucherSettings> settings;
    TTopFile* articles = man.Ctorzs();
    TTopFile* partners = man.Ugyfel();
    // Whether a row's price includes VAT depends on its article, kind and
    // movement code alone: asked once per pass for each.
    std::map<std::tuple<QByteArray, int, uint16_t>, bool> grossPriced;
    for (int row = 1; row < tetelek->RowCount(); ++row) {
        const int kind = CellText(cTettip, row).toInt();
        const int rate = CellText(cAfa, row).toInt();
        const double value = CellNumber(cErtek, row);
        // Groups hold the raw row values per rate. They are used further down when the voucher has
        // no VAT rows of its own.
        auto group = std::find_if(groups.begin(), groups.end(), [rate](const auto& g) { return g.second == rate; });
        if (group == groups.end())
            groups.emplace_back(value, rate);
        else
            group->first += value;
        const QByteArray article = Padded<8>(CellText(cCkod, row));
        const bool hasArticle = !IsBlank(article.constData(), 8);
        if (hasArticle && !settings)
            settings = VoucherSettings();
        bool includesVat = false;
        if (hasArticle) {
            // The key holds the three inputs that vary from row to row; partner and voucher kind
            // are the same for the whole pass. A voucher with many rows of one article thus asks
            // once.
            const auto key = std::make_tuple(article, kind, uint16_t(CellText(cKod, row).toUInt()));
            auto known = grossPriced.find(key);
            if (known == grossPriced.end())
                known = grossPriced.emplace(key, IsGrossPriceArticle(article, articles, header.ugyf, partners, header.btip,
                                                                     kind, std::get<2>(key), *settings)).first;
            includesVat = known->second;
        }
        // A gross-priced row counts with its net part: 1270 at 27 percent counts as 1270 / 127 *
        // 100 = 1000.
        const double counted = includesVat ? value / (100 + rate) * 100 : value;
        gross += counted;
        // A VAT row adds to the VAT and any other row to the net, while both add to the gross, so
        // gross equals net plus VAT.
        if (kind == kVatRowKind) {
            vat += counted;
            vatRow = true;
        } else {
            net += counted;
        }
    }
    // Without VAT rows the first totals would show no VAT, so they are dropped and rebuilt from
    // the groups. At 27 percent, a sum of 1270 splits into 1000 and 270 if brutto is set;
    // otherwise 1000 gains 270 and the gross becomes 1270.
    if (ComputationOption() == 0 && !vatRow) {
        gross = net = vat = 0;
        for (const auto& [amount, rate] : groups) {
            if (Sysr().brutto) {
                gross += amount;
                net += amount / (rate + 100) * 100;
                vat += amount - amount / (rate + 100) * 100;
            } else {
                net += amount;
                vat += rate * amount / 100;
            }
        }
        if (!Sysr().brutto)
            gross = net + vat;
    }
    // Kept unrounded; the decimals apply to the displayed texts alone.
    GrossTotal = gross;
    const int decimals = Sysr().kpkerekit;
    Brutto->setText(TPrfStdNumbers::FloatToNumStr(gross, decimals));
    netto->setText(TPrfStdNumbers::FloatToNumStr(net, decimals));
    ado->setText(TPrfStdNumbers::FloatToNumStr(vat, decimals));
}

// Equal rows (article, name and job number) become one.
void TFkv32Tet::CompactRows(TItems& items, int& count) const
{
    // Each row is compared with those after it, and the first of an equal set stays in place. On a
    // merge, other does not advance, because the next row has moved into its slot.
    if (Ert().tetelossz)
        for (int first = 0; first < count; ++first)
            for (int other = first + 1; other < count;) {
                TItemImage& a = items[size_t(first)];
                const TItemImage& b = items[size_t(other)];
                // VAT rows and rows without an article stay apart, even if their texts are equal.
                if (a.tettip != kVatRowKind && b.tettip != kVatRowKind && !IsBlank(a.ckod, 8) && SameRowKey(a, b)) {
                    // Quantities and both values are summed into the first row; its remaining
                    // fields stand for the merged one. The sums must come before RemoveRow, which
                    // overwrites the slot b refers to.
                    a.menny += b.menny;
                    a.ertek += b.ertek;
                    a.devertek += b.devertek;
                    RemoveRow(items, count, other);
                } else {
                    ++other;
                }
            }
    // VAT rows and rows without an article or a value go.
    for (int i = 0; i < count;) {
        // Old VAT rows are removed so that pressing the VAT button again builds them anew instead
        // of adding a second set.
        const TItemImage& item = items[size_t(i)];
        if (item.tettip == kVatRowKind || (IsBlank(item.ckod, 8) && item.ertek == 0))
            RemoveRow(items, count, i);
        else
            ++i;
    }
}

// The margin-VAT rows of a margin-VAT voucher: per job number its margin
// article with the VAT base, and the VAT row of it. False when a VAT
// movement code is missing (nothing is appended then).
bool TFkv32Tet::AppendMarginVatRows(TItems& items, int& count)
{
    struct TMargin {
        double amount = 0;
        schema::CTORZS_Record article{};
        uint16_t movement = 0;
    };
    // The map is sorted by the bytes of the job number, so the margin rows are appended in that
    // order and not in row order.
    std::map<QByteArray, TMargin> margins;  // ArresMszam: by job number
    TTopMan& man = header_->Tables();
    for (int i = 0; i < count; ++i) {
        TItemImage& item = items[size_t(i)];
        // A row without a job number, or whose job or margin article is not found, is passed over
        // and keeps its own kind and VAT rate.
        if (IsBlank(item.muszam, 12))
            continue;
        schema::MUSZAM_Record job{};
        uint8_t key[255] = {};
        std::memcpy(key, item.muszam, 12);
        if (!man.Muszam()->btrv(engine::op::kGetEqual, &job, 0, key))
            continue;
        schema::CTORZS_Record article{};
        // The job number put 12 bytes into the key and the article code fills just 8, so the rest
        // must be cleared or the lookup would carry its tail.
        std::memset(key, 0, sizeof key);
        std::memcpy(key, job.cikk, 8);
        if (!man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key))
            continue;
        // The sold row itself loses its VAT rate, because the tax is charged on the margin row
        // built for its job.
        item.tettip = 0;
        item.afa = 0;
        TMargin& margin = margins[QByteArray(item.muszam, 12)];
        // A row value of 10000 with an arres of 20 adds 2000. Rows of one job add up, and the last
        // of them supplies the movement code.
        margin.amount += item.ertek * job.arres / 100;
        margin.article = article;
        margin.movement = item.kod;
    }
    const int before = count;
    const int kind = header_->Header.btip;
    const TVoucherSettings settings = VoucherSettings();
    for (const auto& [job, margin] : margins) {
        if (count + 2 > kMaxItems)
            break;
        TItemImage row = BlankRow();
        row.kod = margin.movement;
        // Fills the row from its movement code, so kod must be set before the call; the job,
        // article and value follow after it.
        FillRowFromMovementCode(man.Mozgas(), row);
        std::memcpy(row.muszam, job.constData(), 12);
        std::memcpy(row.ckod, margin.article.ckod, 8);
        std::memcpy(row.cikkNev, margin.article.cnev, 40);
        row.ertek = margin.amount;
        row.afa = margin.article.afa;
        row.tettip = margin.article.afakapcs;
        items[size_t(count++)] = row;
        // The VAT code the saved voucher's VAT rows would take for the movement.
        const uint16_t vatCode = VatMovementCodeOf(settings, kind, margin.movement);
        if (vatCode == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsNoafakontir=Hiányzó ÁFA kontírozási kód")));
            // Takes back the rows appended for earlier jobs too, zeroing their slots, so that
            // count is again what it was on entry.
            while (count > before)
                items[size_t(--count)] = {};
            return false;
        }
        // Starts as a copy of the margin row, which gives the VAT row the same job number and
        // rate; code, article, name, value and kind are then replaced.
        TItemImage vatRow = row;
        vatRow.kod = vatCode;
        FillRowFromMovementCode(man.Mozgas(), vatRow);
        const QByteArray vatArticle = Sysr().afakod.leftJustified(8, ' ', true);
        std::memcpy(vatRow.ckod, vatArticle.constData(), 8);
        const QByteArray name = ToCp1250(man.CtorzsName(FromCp1250(vatArticle).trimmed())).leftJustified(40, ' ', true);
        std::memcpy(vatRow.cikkNev, name.constData(), 40);
        // A margin of 2000 with an article rate of 27 gives a VAT row of 540.
        vatRow.ertek = margin.article.afa * margin.amount / 100;
        vatRow.tettip = kVatRowKind;
        items[size_t(count++)] = vatRow;
    }
    return true;
}

// Rebuilds the voucher's VAT rows: finish the typed row, take the rows, compact them, turn gross
// into net where set, generate the VAT rows and refill the grid. The steps depend on this order,
// since each works on the result of the one before.
void TFkv32Tet::AfaBtnClick()
{
    // Called by "&Könyvel" with the grid behind the rows: its row checks
    // show the totals after them.
    const bool posting = gridBehind_;
    // 1-2
    AfaBtn->setFocus();
    // A new row with a movement code must pass its checks first. If it fails, the method ends
    // before any row is taken or changed.
    if (tetelek->Mode() == TXGrid::mdNewRow && !CellText(cKod, tetelek->Row()).isEmpty()) {
        if (!tetelekFelvEnd(tetelek->Row()))
            return;
        tetelek->Nezeget();
    }
    // 3
    TakeRows();
    // items refers to the header's own array while count is a local copy, so ItemCount has to be
    // written back before anything reads the rows through the header.
    TItems& items = header_->Items();
    int count = header_->ItemCount;
    // 4
    if (ComputationOption() < 2)
        CompactRows(items, count);
    // 5: computed-field rows (an article with a quantity and a value field
    // and a movement code per type) are not built: no ERT list holds such
    // entries. [FORMULA] rows name two fields and fifteen codes but no
    // article; [AMOUNTFORMULA] rows, an article, one field and fifteen codes,
    // are the summary articles of a row.
    // 6
    header_->ItemCount = count;
    // The gross to net conversion works on grid cells. The compacted rows are therefore shown
    // first, converted one by one and taken back.
    if (Sysr().brutto) {
        RefillGrid();
        for (int row = 1; row <= count; ++row)
            BtnBttoClickWithoutSetfocus(row);
        TakeRows();
        count = header_->ItemCount;
    } else {
        gridBehind_ = true;  // filled after the VAT rows
    }
    // 7
    TTopMan& man = header_->Tables();
    // The margin rows carry their own VAT rows: they are held aside while
    // the other rows get theirs, else the voucher would count as having VAT
    // rows already.
    std::vector<TItemImage> marginRows;
    bool producerDocuments = false;
    if (MarginVatVoucher()) {
        // Example: with 3 rows and one job, the margin row and its VAT row land at 3 and 4, are
        // copied aside, their slots are zeroed and count returns to 3.
        const int marginFirst = count;
        AppendMarginVatRows(items, count);
        marginRows.assign(items.begin() + marginFirst, items.begin() + count);
        std::fill(items.begin() + marginFirst, items.begin() + count, TItemImage{});
        count = marginFirst;
    } else {
        // An agricultural small producer's purchases take its compensation codes.
        TProducerDocuments documents(Sysr().ugyffield ? PartnerFields() : nullptr);
        // Complete is asked after the partner is loaded. On a margin-VAT voucher this branch is
        // skipped and producerDocuments stays false.
        documents.LoadPartner(header_->Header.ugyf, Text(header_->Partner.adoszam));
        producerDocuments = documents.Complete();
    }
    // 8
    const int first = count;
    if (GenerateVatRows(items, man.Mozgas(), man.Ctorzs(), man.Vamtar(), man.Ugyfel(), header_->Header, count,
                        Sysr().kpkerekit, producerDocuments, VoucherSettings())) {
        const TItemImage& lead = items[0];
        // The first row decides the currency for the generated rows: foreign means that it has a
        // currency and that this differs from homedev, compared as three padded letters.
        const bool foreign = !IsBlank(lead.deviza, 3)
                             && QByteArray(lead.deviza, 3) != Sysr().homedev.toLatin1().leftJustified(3, ' ', true);
        const int currencyDecimals = foreign ? ReadAfaKerekParam(FromCp1250(QByteArray(lead.deviza, 3)).trimmed()) : 0;
        for (int i = first; i < count; ++i) {
            TItemImage& row = items[size_t(i)];
            std::memset(row.deviza, ' ', 3);
            // Copies from the row above, which for the second and later generated rows was just
            // filled. So they all end up with the job number of the last item row.
            if (Sysr().wafamuszam && i > 0)
                std::memcpy(row.muszam, items[size_t(i - 1)].muszam, 12);
            else
                std::memset(row.muszam, ' ', 12);
            if (!foreign)
                continue;
            // Rows with one of these two movement codes carry no currency amounts; their currency
            // field stays blank from the step above.
            if (row.kod == Ert().impszolg12 || row.kod == Ert().impszolg25) {
                row.arfolyam = 0;
                row.devertek = 0;
            } else {
                std::memcpy(row.deviza, lead.deviza, 3);
                row.arfolyam = lead.arfolyam;
                // With a rate of 400, a VAT of 540 becomes 1.35 in the currency, rounded to that
                // currency's decimals. A rate of 0 gives 0.
                row.devertek = lead.arfolyam != 0
                                   ? TPrfStdNumbers::RoundTo(row.ertek / lead.arfolyam, currencyDecimals)
                                   : 0;
            }
        }
    }
    // If the total does not fit, the VAT rows generated here are removed. The margin rows still
    // fit then, since AppendMarginVatRows kept to the same limit from the same starting count.
    if (count + int(marginRows.size()) > kMaxItems) {
        PrfStd().Alert(Tr(QStringLiteral("rsAfasortorol=Az ÁFA sorok képzéséhez törölni kell a tételekből")));
        while (count > first)
            items[size_t(--count)] = {};
    }
    for (const TItemImage& row : marginRows)
        items[size_t(count++)] = row;
    // 9
    header_->ItemCount = count;
    if (posting)
        FillGridFromRows();
    else
        RefillGrid();
    changed_ = true;
    tetelek->Nezeget();
    tetelek->setFocus();
}
