#include "app/ledger/AccountCard.h"

#include "app/ledger/LedgerSides.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/containers/TGyujto.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/Exceptions.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QHash>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kAmountKind = 5;

template <typename Record>
bool ReadEqual(TTopFile& file, int keyNum, const void* key, int keyLength, Record& record)
{
    // The engine's key buffer, on the stack: a header is read per voucher.
    std::array<char, 255> buffer{};
    Q_ASSERT(keyLength <= int(buffer.size()));
    std::memcpy(buffer.data(), key, size_t(keyLength));
    const bool saved = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof record;
    const bool read = file.btrv(op::kGetEqual, &record, uint8_t(keyNum), buffer.data()) && file.Status == 0;
    file.ErrorMsg = saved;
    return read;
}

QString Text(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

int CurrentRow(TF1Pri& pri)
{
    return pri.Book->Row();
}

bool DataFileExists(const QString& name)
{
    return engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, name).toStdString());
}

bool Blank(QByteArrayView code)
{
    return code.trimmed().isEmpty();
}

struct TSums {
    double debit = 0;
    double credit = 0;
    double currencyDebit = 0;
    double currencyCredit = 0;
    void Add(bool toDebit, double amount, std::optional<double> currency)
    {
        (toDebit ? debit : credit) += amount;
        if (currency)
            (toDebit ? currencyDebit : currencyCredit) += *currency;
    }
};

} // namespace

// The cards of one run: the files of the run's manager and the sums of the
// card being written.
class TCardRun {
public:
    TCardRun(const TCardParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man()), counter_(params.counterAccount.trimmed()),
          byArticle_(!Blank(params.article)), byPartner_(!Blank(params.partner))
    {
    }

    bool Open(QByteArrayView account);
    void UseSheet(TF1Pri& pri) { pri_ = &pri; }
    QString Widths() const;
    void WritePageHead(bool rangeHead);
    bool WriteItems();
    void Execute();

private:
    struct TSide {
        std::unique_ptr<TAccountSide> walk;
        bool debit = true;
        bool has = false;
        schema::BIZTET_Record row{};
    };

    bool Counts(const schema::BIZTET_Record& row, bool debitSide);
    bool FetchListed(TSide& side);
    std::optional<double> CurrencyAmount(const schema::BIZTET_Record& row);
    const char* CounterAccountOf(const schema::BIZTET_Record& row, bool debitSide) const;
    void ItemStep(const schema::BIZTET_Record& row, bool debitSide);
    void WriteSums(const TSums& sums);
    void DailyRow();
    void MonthBlock();
    void OpeningRow();
    QString ItemText(const schema::BIZTET_Record& row);
    void HeadRow(int slot, const QString& code, const QString& name);
    void WriteFilterRows();
    void WriteColumnHeads();

    const TCardParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    // The filters of every item, taken once.
    const QByteArray counter_;
    const bool byArticle_;
    const bool byPartner_;
    std::unique_ptr<TF1Pri> ownPri_; // of the single card
    TF1Pri* pri_ = nullptr;
    std::unique_ptr<TGyujto> collectors_;
    QByteArray account_; // of the card being written
    TTopFile* debitFile_ = nullptr;
    TTopFile* creditFile_ = nullptr;
    TSide debit_;
    TSide credit_;
    bool costKeys_ = false;
    TSums cumulative_;
    TSums month_;
    PackedDate day_{};
    bool monthTotalWritten_ = true;
    // What an item row shows of its voucher's header. A card lists a
    // voucher's items apart when they are of several days or on both sides,
    // so each voucher's header is read once a run and its texts kept.
    struct THeaderTexts {
        QString number; // the voucher's, which the key holds
        bool read = false;
        bool hasInvoiceNumber = false;
        QString invoiceNumber;
        QString filing;
        QString ledgerNumber;
    };
    // The 12 leading bytes of an item (the voucher's key) as two integers:
    // every listed item looks its voucher up.
    struct TVoucherKey {
        uint64_t head = 0;
        uint32_t tail = 0;
        static constexpr size_t kLength = sizeof head + sizeof tail;
        static TVoucherKey Of(const schema::BIZTET_Record& row)
        {
            TVoucherKey key;
            std::memcpy(&key.head, &row, sizeof key.head);
            std::memcpy(&key.tail, reinterpret_cast<const char*>(&row) + sizeof key.head, sizeof key.tail);
            return key;
        }
        friend bool operator==(const TVoucherKey& a, const TVoucherKey& b)
        {
            return a.head == b.head && a.tail == b.tail;
        }
        friend size_t qHash(const TVoucherKey& key, size_t seed)
        {
            // One mix of both: the multiplier spreads the tail over the word.
            return qHash(key.head ^ (uint64_t(key.tail) * 0x9E3779B97F4A7C15), seed);
        }
    };
    // A card of ever new vouchers keeps no more than this.
    static constexpr qsizetype kKeptHeaders = 1 << 18;
    void TakeHeader(const schema::BIZTET_Record& row);
    QHash<TVoucherKey, THeaderTexts> keptHeaders_;
    TVoucherKey headerKey_;
    const THeaderTexts* header_ = nullptr; // of headerKey_, in keptHeaders_
    // The texts of the posting date and of the counter-accounts, made once:
    // the items of a day follow each other, and few accounts are counter-accounts.
    const QString& DateText(const schema::BIZTET_Record& row);
    const QString& AccountText(const char* code);
    PackedDate textDate_{};
    QString dateText_; // of textDate_
    QHash<uint64_t, QString> accountTexts_;
    TTopFile* headers_ = nullptr; // the voucher headers, taken once a run
    // The process manager's files; a company without them has no filing texts.
    TTopFile* filings_ = nullptr;
    TTopFile* processes_ = nullptr;
};

bool TCardRun::Counts(const schema::BIZTET_Record& row, bool debitSide)
{
    if (p_.includeType && !p_.includeType(row.btip))
        return false;
    if (!p_.jobMask.isEmpty() && !MuszamMatches(p_.jobMask, QString::fromLatin1(row.muszam, sizeof row.muszam)))
        return false;
    if (byArticle_ && std::memcmp(row.ckod, p_.article.constData(), 8) != 0) {
        schema::CTORZS_Record article{};
        if (!ReadEqual(*man_.Ctorzs(), 0, row.ckod, 8, article))
            return false;
        const char* groups[] = {article.csop1, article.csop2, article.csop3};
        bool inGroup = false;
        for (const char* group : groups)
            inGroup = inGroup || std::memcmp(group, p_.article.constData(), 8) == 0;
        if (!inGroup)
            return false;
    }
    if (byPartner_ && std::memcmp(row.ugyf, p_.partner.constData(), 6) != 0) {
        if (!collectors_) {
            collectors_ = std::make_unique<TGyujto>();
            collectors_->Ugyfel = man_.Ugyfel();
            collectors_->Load();
        }
        if (!collectors_->BelongsTo(QByteArrayView(row.ugyf, 6), p_.partner))
            return false;
    }
    // The counter-account as a prefix of the item's other account, for the
    // opening as for the listed items, so the running balance agrees.
    if (!counter_.isEmpty()) {
        const char* other = costKeys_ ? (debitSide ? row.fk4 : row.fk3) : (debitSide ? row.fk2 : row.fk1);
        if (std::memcmp(other, counter_.constData(), counter_.size()) != 0)
            return false;
    }
    return true;
}

// The next item of the side that counts; opening items (before the
// from-date) are summed on the way.
bool TCardRun::FetchListed(TSide& side)
{
    while (side.walk->Next(side.row)) {
        if (!Counts(side.row, side.debit))
            continue;
        if (CompareDates(PostingDate(side.row), p_.from) >= 0)
            return side.has = true;
        const double amount = side.row.ertek;
        const std::optional<double> currency = CurrencyAmount(side.row);
        const bool toDebit = side.debit ? amount > 0 : amount <= 0;
        cumulative_.Add(toDebit, std::fabs(amount), currency ? std::optional(std::fabs(*currency)) : std::nullopt);
    }
    return side.has = false;
}

std::optional<double> TCardRun::CurrencyAmount(const schema::BIZTET_Record& row)
{
    if (!p_.switches[CurrencyAmounts])
        return std::nullopt;
    schema::BIZDEV_Record currency{};
    if (!ReadEqual(*man_.Bizdev(), 0, &row, 13, currency))
        return std::nullopt;
    return double(currency.devertek);
}

const char* TCardRun::CounterAccountOf(const schema::BIZTET_Record& row, bool debitSide) const
{
    const char* first = debitSide ? row.fk2 : row.fk1;
    const char* second = debitSide ? row.fk4 : row.fk3;
    if (costKeys_)
        std::swap(first, second);
    return first[0] != ' ' && first[0] != '\0' ? first : second;
}

QString TCardRun::ItemText(const schema::BIZTET_Record& row)
{
    if (row.szoveg[0] != ' ' || !p_.movementNames)
        return Text(row.szoveg, sizeof row.szoveg);
    schema::MOZGAS_Record movement{};
    const uint16_t code = row.kod;
    if (!ReadEqual(*man_.Mozgas(), 0, &code, sizeof code, movement))
        return QString();
    return Text(movement.nev, sizeof movement.nev);
}

void TCardRun::TakeHeader(const schema::BIZTET_Record& row)
{
    const TVoucherKey key = TVoucherKey::Of(row);
    if (header_ && key == headerKey_)
        return;
    headerKey_ = key;
    const auto kept = keptHeaders_.constFind(key);
    if (kept != keptHeaders_.constEnd()) {
        header_ = &kept.value();
        return;
    }
    THeaderTexts texts;
    texts.number = Text(row.bszam, sizeof row.bszam);
    schema::BIZFEJ_Record header{};
    if (!headers_)
        headers_ = man_.Bizfej();
    if (ReadEqual(*headers_, 0, &row, int(TVoucherKey::kLength), header)) {
        texts.read = true;
        texts.hasInvoiceNumber = header.hszam[0] != '\0';
        if (texts.hasInvoiceNumber)
            texts.invoiceNumber = Text(header.hszam, 8);
        vouchers::GetVoucherProcessText(filings_, header, processes_, texts.filing);
        texts.ledgerNumber = QString::fromUtf8(TPrfStdFields::DbToAnsi(QByteArrayView(header.LBszam, 25)));
    }
    if (keptHeaders_.size() >= kKeptHeaders)
        keptHeaders_.clear();
    header_ = &keptHeaders_.insert(key, std::move(texts)).value();
}

const QString& TCardRun::DateText(const schema::BIZTET_Record& row)
{
    const PackedDate date = PostingDate(row);
    if (dateText_.isEmpty() || CompareDates(date, textDate_) != 0) {
        textDate_ = date;
        dateText_ = TPrfStdDates::Datum3ToStr(Date3{row.kdatum[1], row.kdatum[2], row.kdatum[3]});
    }
    return dateText_;
}

const QString& TCardRun::AccountText(const char* code)
{
    uint64_t key = 0;
    static_assert(sizeof key == kAccountLength);
    std::memcpy(&key, code, sizeof key);
    const auto kept = accountTexts_.constFind(key);
    if (kept != accountTexts_.constEnd())
        return kept.value();
    return accountTexts_.insert(key, Text(code, kAccountLength)).value();
}

void TCardRun::ItemStep(const schema::BIZTET_Record& row, bool debitSide)
{
    monthTotalWritten_ = false;
    const double amount = row.ertek;
    const std::optional<double> currency = CurrencyAmount(row);
    // A negative item counts on the other side with its absolute value.
    const bool toDebit = debitSide ? amount >= 0 : amount < 0;
    const double value = std::fabs(amount);
    const std::optional<double> currencyValue = currency ? std::optional(std::fabs(*currency)) : std::nullopt;
    cumulative_.Add(toDebit, value, currencyValue);
    month_.Add(toDebit, value, currencyValue);
    if (!p_.switches[ItemRows])
        return;

    TakeHeader(row);
    const THeaderTexts& header = *header_;
    using TCell = TF1Pri::TRowCell;
    static const QString notANumber = QStringLiteral("NaN");
    // The row's texts live until the row is written.
    const QString itemText = ItemText(row);
    QString extraTexts[3];
    std::array<TCell, 14> cells;
    size_t count = 0;
    cells[count++] = TCell::Int(1, row.btip, 0);
    cells[count++] = TCell::Cell(2, header.number, 6);
    cells[count++] = TCell::Cell(3, DateText(row), 6);
    cells[count++] = TCell::Cell(4, itemText, 6);
    cells[count++] = TCell::Cell(5, AccountText(CounterAccountOf(row, debitSide)), 6);
    if (header.hasInvoiceNumber)
        cells[count++] = TCell::Cell(6, header.invoiceNumber, 6);
    const int column = toDebit ? 7 : 8;
    if (p_.switches[CurrencyAmounts]) {
        if (currencyValue)
            cells[count++] = TCell::Float(column, 2, *currencyValue, kAmountKind);
        else
            cells[count++] = TCell::Cell(column, notANumber, 8);
        cells[count++] = TCell::Float(9, 2, cumulative_.currencyDebit - cumulative_.currencyCredit, kAmountKind);
    } else {
        cells[count++] = TCell::Float(column, 2, value, kAmountKind);
        cells[count++] = TCell::Float(9, 2, cumulative_.debit - cumulative_.credit, kAmountKind);
    }
    if (!header.filing.isEmpty())
        cells[count++] = TCell::Cell(10, header.filing, 6);
    if (header.read)
        cells[count++] = TCell::Cell(11, header.ledgerNumber, 6);
    int next = 12;
    int extra = 0;
    const auto extraColumn = [&](QString text) {
        extraTexts[extra] = std::move(text);
        cells[count++] = TCell::Cell(next++, extraTexts[extra++], 6);
    };
    if (p_.switches[ArticleColumn])
        extraColumn(Text(row.ckod, 8));
    if (p_.switches[PartnerColumn])
        extraColumn(Text(row.ugyf, 6));
    if (p_.switches[JobColumn])
        extraColumn(Text(row.muszam, 12));
    TF1Pri& pri = *pri_;
    pri.WriteCells(std::span(cells.data(), count));
    pri.NewLine();
}

void TCardRun::WriteSums(const TSums& sums)
{
    TF1Pri& pri = *pri_;
    const bool currency = p_.switches[CurrencyAmounts];
    const double debit = currency ? sums.currencyDebit : sums.debit;
    const double credit = currency ? sums.currencyCredit : sums.credit;
    pri.WriteFloat(7, 2, debit, kAmountKind);
    pri.WriteFloat(8, 2, credit, kAmountKind);
    pri.WriteFloat(9, 2, debit - credit, kAmountKind);
}

void TCardRun::DailyRow()
{
    TF1Pri& pri = *pri_;
    pri.StyleTotalRow(1, pri.ColCount, CurrentRow(pri), 1);
    pri.WriteCell(1, Rst().MonthName(day_.Month) + u' ' + QString::number(day_.Day), 6);
    WriteSums(cumulative_);
    pri.NewLine();
    pri.NewLine();
}

void TCardRun::MonthBlock()
{
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, CurrentRow(pri), 2);
    monthTotalWritten_ = true;
    pri.WriteCell(1, Rst().MonthName(day_.Month) + u' ' + p_.texts.value(7), 6);
    WriteSums(month_);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(8), 6);
    WriteSums(cumulative_);
    pri.NewLine();
    pri.NewLine();
    month_ = TSums{};
}

void TCardRun::OpeningRow()
{
    if (!run_.Options().pageFeed)
        return;
    TF1Pri& pri = *pri_;
    pri.NewLine();
    pri.StyleTotalRow(1, pri.ColCount, CurrentRow(pri), 1);
    pri.WriteCell(1, p_.texts.value(9), 6);
    WriteSums(cumulative_);
    pri.NewLine();
    pri.NewLine();
}

void TCardRun::HeadRow(int slot, const QString& code, const QString& name)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(2, p_.texts.value(slot), 7);
    if (!code.isEmpty()) {
        pri.WriteCell(3, code, 7);
        pri.WriteCell(4, name, 6);
    }
    pri.NewLine();
}

// The card of a range of accounts heads its account and the period only, and
// names its sheet after the account.
void TCardRun::WritePageHead(bool rangeHead)
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV6,FKV61"));
    pri.StyleInfoRows(1, pri.ColCount, CurrentRow(pri), rangeHead ? 4 : 6);
    schema::SZAMLA_Record account{};
    ReadEqual(*man_.Szamla(), 0, account_.constData(), 8, account);
    const QString code = QString::fromLatin1(account_).trimmed();
    if (rangeHead) {
        try {
            pri.Book->SetSheetName(pri.Book->Sheet(), code);
        } catch (const EBorvikaException&) {
            // A name another sheet carries already: the sheet keeps its own.
        }
    }
    HeadRow(1, code, Text(account.nev, 40));
    if (!rangeHead)
        WriteFilterRows();
    pri.WriteCell(2, p_.texts.value(4), 7);
    pri.WriteCell(4, TPrfStdDates::DatumToStr(p_.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p_.to), 6);
    pri.NewLine();
    pri.NewLine();
    WriteColumnHeads();
}

void TCardRun::WriteFilterRows()
{
    QString counterName;
    if (!Blank(p_.counterAccount)) {
        schema::SZAMLA_Record counter{};
        if (ReadEqual(*man_.Szamla(), 0, p_.counterAccount.constData(), 8, counter))
            counterName = Text(counter.nev, 40);
    }
    HeadRow(2, QString::fromLatin1(p_.counterAccount).trimmed(), counterName);
    QString articleName;
    if (!Blank(p_.article)) {
        schema::CTORZS_Record article{};
        if (ReadEqual(*man_.Ctorzs(), 0, p_.article.constData(), 8, article))
            articleName = Text(article.cnev, 40);
    }
    HeadRow(10, Text(p_.article.constData(), 8), articleName);
    QString partnerName;
    if (!Blank(p_.partner)) {
        schema::UGYFEL_Record partner{};
        if (ReadEqual(*man_.Ugyfel(), 0, p_.partner.constData(), 6, partner))
            partnerName = Text(partner.nev, 40);
    }
    HeadRow(11, Text(p_.partner.constData(), 6), partnerName);
    QString jobName;
    if (!p_.jobMask.isEmpty()) {
        schema::MUSZAM_Record job{};
        const QByteArray code = p_.jobMask.toLatin1().leftJustified(12, ' ', true);
        if (ReadEqual(*man_.Muszam(), 0, code.constData(), 12, job))
            jobName = Text(job.nev, 40);
    }
    HeadRow(3, p_.jobMask.trimmed(), jobName);
}

void TCardRun::WriteColumnHeads()
{
    TF1Pri& pri = *pri_;
    QString heads = QString(p_.texts.value(5)).remove(QStringLiteral("(DEV)"));
    QString letters = QStringLiteral("cccccccccccc");
    const std::pair<int, int> optional[] = {{ArticleColumn, 10}, {PartnerColumn, 11}, {JobColumn, 3}};
    for (const auto& [index, slot] : optional)
        if (p_.switches[index]) {
            QString caption = p_.texts.value(slot).trimmed();
            if (caption.endsWith(u':'))
                caption.chop(1);
            heads += u'|' + caption;
            letters += u'c';
        }
    pri.StyleColumnHeader(1, pri.ColCount, CurrentRow(pri), 1);
    pri.WriteRow(1, heads, letters);
    pri.NewLine();
}

bool TCardRun::Open(QByteArrayView account)
{
    account_ = AccountCode(account);
    costKeys_ = ReadsCostKeys(account_, p_.costPostingApart);
    if (!debitFile_) {
        if (p_.switches[ItemRows] && DataFileExists(QStringLiteral("PROTET.BDT"))
            && DataFileExists(QStringLiteral("PROFEJ.BDT"))) {
            filings_ = man_.Protet();
            processes_ = man_.Profej();
        }
        debitFile_ = man_.Biztet();
        man_.ForceNew = true;
        creditFile_ = man_.Biztet();
    }
    cumulative_ = TSums{};
    month_ = TSums{};
    monthTotalWritten_ = true;
    day_ = p_.from;
    debit_ = TSide{};
    debit_.walk = std::make_unique<TAccountSide>(*debitFile_, costKeys_ ? 3 : 1, account_, p_.yearStart, p_.to);
    credit_ = TSide{};
    credit_.debit = false;
    credit_.walk = std::make_unique<TAccountSide>(*creditFile_, costKeys_ ? 4 : 2, account_, p_.yearStart, p_.to);
    FetchListed(debit_);
    FetchListed(credit_);
    return debit_.has || credit_.has;
}

QString TCardRun::Widths() const
{
    QString widths = p_.texts.value(6);
    if (p_.switches[ArticleColumn])
        widths += QStringLiteral(",8");
    if (p_.switches[PartnerColumn])
        widths += QStringLiteral(",6");
    if (p_.switches[JobColumn])
        widths += QStringLiteral(",12");
    return widths;
}

void TCardRun::Execute()
{
    Open(p_.account);
    if (run_.Stopped())
        return;
    ownPri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(false); }, Widths(), run_.Options().pageFeed);
    pri_ = ownPri_.get();
    pri_->NewPage(false);
    WriteItems();
}

// The opening row, then the listed items merged by date with their day rows
// and month blocks; false when the run was stopped.
bool TCardRun::WriteItems()
{
    if (cumulative_.debit + cumulative_.credit > 0)
        OpeningRow();
    TSide& debit = debit_;
    TSide& credit = credit_;
    auto sameMonth = [](const PackedDate& a, const PackedDate& b) {
        return a.Century == b.Century && a.Year == b.Year && a.Month == b.Month;
    };
    const std::function<QString()> progressText = [this] { return TPrfStdDates::DatumToStr(day_); };
    while (debit.has || credit.has) {
        if (run_.Stopped())
            return false;
        // A day's credit items come first.
        TSide& side = debit.has && (!credit.has || CompareDates(PostingDate(debit.row), PostingDate(credit.row)) < 0)
                          ? debit
                          : credit;
        ItemStep(side.row, side.debit);
        day_ = PostingDate(side.row);
        run_.Progress(progressText);
        FetchListed(side);
        if (p_.switches[DailyRows] && (!side.has || CompareDates(PostingDate(side.row), day_) != 0))
            DailyRow();
        const bool monthGoesOn = (debit.has && sameMonth(PostingDate(debit.row), day_))
                                 || (credit.has && sameMonth(PostingDate(credit.row), day_));
        if (!monthGoesOn && !monthTotalWritten_)
            MonthBlock();
    }
    return true;
}

void TAccountCard::Execute(listings::TListingRun& run)
{
    TCardRun(params_, run).Execute();
}

TCards::TCards(const TCardParams& params, listings::TListingRun& run)
    : params_(params), run_(std::make_unique<TCardRun>(params_, run))
{
}

TCards::~TCards() = default;

bool TCards::Open(QByteArrayView account)
{
    return run_->Open(account);
}

void TCards::UseSheet(TF1Pri& pri)
{
    run_->UseSheet(pri);
}

QString TCards::Widths() const
{
    return run_->Widths();
}

void TCards::WriteHead()
{
    run_->WritePageHead(true);
}

bool TCards::WriteItems()
{
    return run_->WriteItems();
}

} // namespace ledger
