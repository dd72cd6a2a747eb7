/*
 * Turns the obligations stored for partners, together with rows of an optional sheet, into
 * invoices for a period and records which period each invoiced row covered. Run first lists the
 * obligations per type and partner, then asks about overlapping periods already invoiced, and last
 * invoices partner by partner, each in its own transaction. Between listing and invoicing the
 * records may change, so Claim reads them again and passes over what no longer fits. The assembly
 * reports a saved invoice through a callback that writes the periods in that same transaction.
 * This works because rowObligations_ runs parallel to the rows the assembly accepted. A preview
 * asks nothing and claims nothing.
 */
#include "app/invoicing/collective/ObligationRun.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/EmptyRecordFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/UGYFEL.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace invoicing {

using vouchers::THeader;
namespace ops = vouchers::ops;

namespace {

// The partner's fizhattip value with which the due date counts from the fulfilment date; with
// another value it counts from kdatum, which is today.
constexpr uint8_t kDueFromFulfilment = 1;
constexpr const char* kInvoicedTable = "KOTSZLA.BDT";

// The century byte is left out of the test, so a date with a century but no year, month and day
// still means open-ended.
bool IsNoEnd(const uint8_t (&date)[4]) { return date[1] == 0 && date[2] == 0 && date[3] == 0; }

// Dates compare byte by byte, century first.
int Compare(const uint8_t (&date)[4], const PackedDate& other)
{
    // The bytes are compared as unsigned values, so the order holds only while both sides keep the
    // century, year, month, day layout. An all-zero date sorts before every other one.
    return std::memcmp(date, &other, 4);
}

template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    // Cutting follows the conversion, so N counts code page bytes. The field is filled to its end
    // with spaces and has no terminating zero; readers must pass its length.
    const QByteArray bytes = ToCp1250(text).left(qsizetype(N)).leftJustified(qsizetype(N), ' ');
    std::memcpy(field, bytes.constData(), N);
}

void ObligationRunPutDate(uint8_t (&field)[4], const QString& text)
{
    PackedDate date;
    TPrfStdDates::StrToDatum(text, date);
    std::memcpy(field, &date, 4);
}

QString PartnerBound(const QString& code)
{
    // Stored codes are space-padded to six, so the bound is brought to the same form: "VEVO" is
    // compared as "VEVO" and two spaces. A longer entry is cut to its first six characters.
    QString quoted;
    // A value that can't be quoted raises here, before it can reach the filter text.
    if (!QuoteFilterValue(code.left(6).leftJustified(6, u' '), quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + code.trimmed() + u')');
    return quoted;
}

QString InvoicedPath() { return PrgIni().DataDir + QString::fromLatin1(kInvoicedTable); }

bool InvoicedFileExists() { return engine::RecordFileExists(QFile::encodeName(InvoicedPath()).toStdString()); }

// The record is of the obligation: by partner and row id, or for a row
// without an id by what the row is.
bool IsOf(const schema::KOTSZLA_Record& invoiced, const schema::UGYKOT_Record& obligation)
{
    // Sheet rows have row id 0 and so do stored rows without an id; for them the id says nothing
    // and the fields below decide.
    if (std::memcmp(invoiced.ugyf, obligation.ugyf, 6) != 0 || invoiced.azon != obligation.azon)
        return false;
    // Price and quantity are not compared, so a row without an id is still recognised after its
    // price changes. A changed start date makes it a different obligation.
    return obligation.azon != 0
        || (invoiced.btip == obligation.btip && invoiced.kontir == obligation.kontir
            && std::memcmp(invoiced.muszam, obligation.muszam, sizeof invoiced.muszam) == 0
            && std::memcmp(invoiced.raktar, obligation.raktar, sizeof invoiced.raktar) == 0
            && std::memcmp(invoiced.cikk, obligation.cikk, sizeof invoiced.cikk) == 0
            && std::memcmp(invoiced.kezdet, obligation.kezdet, 4) == 0);
}

// The records of the obligation whose invoiced period overlaps [from, to].
std::vector<schema::KOTSZLA_Record> InvoicedPeriods(TTopFile& file, const schema::UGYKOT_Record& obligation,
                                                    const PackedDate& from, const PackedDate& to)
{
    std::vector<schema::KOTSZLA_Record> periods;
    // The search key is the partner's six bytes followed by the four bytes of the row id. The walk
    // starts at the first record of that pair and stops at the first record of another pair.
    uint8_t key[255] = {};
    std::memcpy(key, obligation.ugyf, 6);
    std::memcpy(key + 6, &obligation.azon, 4);
    schema::KOTSZLA_Record invoiced{};
    // Under id 0 records of several different rows can stand side by side, hence IsOf on each.
    // Both ends of a period count: for 03.31-04.30 an invoiced 03.01-03.31 overlaps by one day,
    // while for 04.01-04.30 it does not.
    for (bool found = file.btrv(engine::op::kGetGreaterOrEqual, &invoiced, 0, key);
         found && std::memcmp(invoiced.ugyf, obligation.ugyf, 6) == 0 && invoiced.azon == obligation.azon;
         found = file.btrv(engine::op::kGetNext, &invoiced, 0, key))
        if (IsOf(invoiced, obligation) && Compare(invoiced.tol, to) <= 0 && Compare(invoiced.ig, from) >= 0)
            periods.push_back(invoiced);
    return periods;
}

bool SameInvoicing(const schema::KOTSZLA_Record& a, const schema::KOTSZLA_Record& b)
{
    // Tells whether two records come from the same invoice and period. The obligation itself is
    // not compared, so both sides must already belong to the same one, as they do in Claim.
    return SameFields(a, b, &schema::KOTSZLA_Record::btip, &schema::KOTSZLA_Record::bszam,
                      &schema::KOTSZLA_Record::bdatum, &schema::KOTSZLA_Record::tol, &schema::KOTSZLA_Record::ig);
}

PackedDate ObligationDateOf(const uint8_t (&field)[4])
{
    PackedDate date;
    std::memcpy(&date, field, 4);
    return date;
}

// "2007.03.01-2007.03.31: 00000001"
QString InvoicedText(const schema::KOTSZLA_Record& invoiced)
{
    return TPrfStdDates::DatumToStr(ObligationDateOf(invoiced.tol)) + u'-' + TPrfStdDates::DatumToStr(ObligationDateOf(invoiced.ig))
        + QStringLiteral(": ") + FromCp1250(QByteArrayView(invoiced.bszam, 8)).trimmed();
}

// "VEVO01/SZOLG"
QString ObligationName(const schema::UGYKOT_Record& obligation)
{
    return FromCp1250(QByteArrayView(obligation.ugyf, 6)).trimmed() + u'/'
        + FromCp1250(QByteArrayView(obligation.cikk, 8)).trimmed();
}

// The file of the invoiced periods; nullptr when the company has none yet.
TTopFile* OpenInvoicedFile(TDMFkw32& data)
{
    // The test comes first so that listing and previewing never create the file; callers take
    // nullptr as nothing invoiced yet.
    if (!InvoicedFileExists())
        return nullptr;
    return data.TopMan.OpenTable(data.TopMan.DefaultFolder, QStringLiteral("KOTSZLA"), false, 0, false);
}

// A company made before the file was there gets it empty at its first run.
void CreateInvoicedFile()
{
    const int status = CreateEmptyRecordFile(kInvoicedTable, InvoicedPath());
    if (status != 0)
        throw EBorvikaException(
            Tr(QStringLiteral("rsKotszlaNemHozhatoLetre=A számlázott időszakok állománya nem hozható létre"))
            + QStringLiteral(" (") + TTopFile::StatusText(status) + u')');
}

} // namespace

int32_t HighestInvoicedObligationId(TDMFkw32& data, const QByteArray& partner)
{
    // Finds the highest id with one read: the key is the partner with the largest possible id, and
    // the nearest record at or below it is the partner's last. With ids 3 and 7 recorded the
    // result is 7.
    TTopFile* file = OpenInvoicedFile(data);
    if (!file)
        return 0;
    const QByteArray code = partner.leftJustified(6, ' ', true);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    const int32_t last = INT32_MAX;
    std::memcpy(key + 6, &last, sizeof last);
    schema::KOTSZLA_Record invoiced{};
    file->DataLen = sizeof invoiced;
    // The engine gives back the found record's key in key.
    if (!file->btrv(engine::op::kGetLessOrEqual, &invoiced, 0, key)
        || std::memcmp(invoiced.ugyf, code.constData(), 6) != 0)
        return 0;
    // The result is never negative; 0 also stands for a partner with no records and for one whose
    // records all have id 0.
    return std::max(invoiced.azon, 0);
}

bool IsObligationDue(const schema::UGYKOT_Record& obligation, const TObligationRunSettings& settings)
{
    // An obligation with status 0 or a zero unit price is never due, whatever its dates.
    if (obligation.stat == 0 || obligation.egysegar == 0)
        return false;
    // The obligation's life must overlap the period, both ends included. For 03.01-03.31 one
    // starting on 03.31 is due and one starting on 04.01 is not; one ending on 03.01 is due and
    // one ending on 02.28 is not.
    if (Compare(obligation.kezdet, settings.periodTo) > 0)
        return false;
    if (!IsNoEnd(obligation.vege) && Compare(obligation.vege, settings.periodFrom) < 0)
        return false;
    // An empty group list means no restriction by group.
    return settings.groups.empty()
        || std::find(settings.groups.begin(), settings.groups.end(), int(obligation.csop)) != settings.groups.end();
}

QString ObligationPassFilter(int btip, const QString& partnerFrom, const QString& partnerTo)
{
    // Both partner bounds are inclusive, and a blank one adds no condition, leaving that side
    // open. Without either, the filter for type 2 is just "(btip=2)".
    QString filter = QStringLiteral("(btip=%1)").arg(btip);
    if (!partnerFrom.trimmed().isEmpty())
        filter += QStringLiteral(" and (ugyf>=") + PartnerBound(partnerFrom) + u')';
    if (!partnerTo.trimmed().isEmpty())
        filter += QStringLiteral(" and (ugyf<=") + PartnerBound(partnerTo) + u')';
    return filter;
}

schema::UGYKOT_Record ReadImportRow(const TF1Book6& sheet, int row)
{
    const auto cell = [&](int col) { return sheet.Text(row, col).trimmed(); };
    const auto number = [&](int col) { return TPrfStdNumbers::StrToNum(cell(col)); };
    // Zeroing leaves the row id at 0, so an imported row is later recognised by its contents,
    // through IsOf.
    schema::UGYKOT_Record obligation{};
    PutText(obligation.ugyf, cell(1));
    obligation.btip = uint8_t(number(2));
    obligation.kontir = uint16_t(number(3));
    PutText(obligation.muszam, cell(4));
    PutText(obligation.raktar, cell(5));
    PutText(obligation.cikk, cell(6));
    obligation.meroall = number(7);
    obligation.menny = number(8);
    obligation.egysegar = number(9);
    ObligationRunPutDate(obligation.kezdet, cell(10));
    ObligationRunPutDate(obligation.vege, cell(11));
    PutText(obligation.megj, cell(12));
    obligation.csop = uint8_t(number(13));
    // The sheet has no status column; without a nonzero status IsObligationDue would refuse every
    // imported row.
    obligation.stat = 1;
    std::memset(obligation.deviza, ' ', sizeof obligation.deviza);
    obligation.modosito = vouchers::UserByte(PrgIni().UserNumber);
    std::memcpy(obligation.moddat, &TPrfStdDates::Today, 4);
    return obligation;
}

THeader ObligationInvoiceHeader(TDMFkw32& data, const schema::UGYKOT_Record& obligation,
                                const TObligationRunSettings& settings,
                                const vouchers::TVoucherSettings& voucherSettings)
{
    // A partner that can't be read counts as all zeros: payment mode 0, no days of payment, due
    // date counted from today.
    schema::UGYFEL_Record partner{};
    if (!ops::ReadEqual(&data.Ugyfel(), 0, obligation.ugyf, 6, partner))
        std::memset(&partner, 0, sizeof partner);
    THeader header = vouchers::ZeroHeader();
    // The general defaults come first, because the assignments below overwrite some of them.
    vouchers::InitVoucherHeader(voucherSettings, header, false);
    const PackedDate today = TPrfStdDates::Today;
    header.stat = 1;
    header.btip = obligation.btip;
    std::memcpy(header.ugyf, obligation.ugyf, 6);
    std::memcpy(header.bdatum, &today.Year, 3);
    header.fizmo = partner.fizmod;
    std::memcpy(header.kdatum, &today, 4);
    std::memcpy(header.edatum, &today, 4);
    std::memcpy(header.kulso_rakt, obligation.raktar, 6);
    // Without a directly given fulfilment date the invoice is fulfilled today.
    const PackedDate fulfilment = settings.directFulfilment ? settings.fulfilment : today;
    std::memcpy(header.tdatum + 1, &fulfilment.Year, 3);
    header.tdatum[0] = today.Century;
    // The due date starts as a copy of tdatum or kdatum and is then moved on in place, so both
    // must be filled before this line. Counting from fulfilment, a tdatum of 03.10 is the starting
    // day even when the invoice is made on 03.31.
    std::memcpy(header.fdatum, partner.fizhattip == kDueFromFulfilment ? header.tdatum : header.kdatum, 4);
    header.fdatum[0] = today.Century;
    AddCalendarDays(settings.calendar, header.fdatum[0], header.fdatum[1], header.fdatum[2], header.fdatum[3],
                    partner.fizhat, Sysr().fizhatmod);
    return header;
}

// The assembly is told that its caller holds the transaction, because InvoicePartner must put the
// invoice and its invoiced periods into one.
TObligationRun::TObligationRun(TDMFkw32& data, const TObligationRunSettings& settings, const TF1Book6* sheet)
    : data_(data), settings_(settings), sheet_(sheet), assembly_(data, [&] {
          TAssemblyOptions options = settings.assembly;
          options.callerTransaction = true;
          return options;
      }())
{
    // The first row and count index rowObligations_, which must therefore hold exactly one entry
    // for each accepted row, in the same order. The callback keeps this object's address, so the
    // run must not be moved or copied while the assembly can call it.
    assembly_.OnInvoiceSaved = [this](const THeader& invoice, size_t first, int count) {
        for (size_t row = first; row < first + size_t(count); ++row)
            RecordInvoiced(invoice, rowObligations_[row]);
    };
}

void TObligationRun::Run(const std::function<void(const QString&)>& progress)
{
    // All questions are asked before the first transaction is opened, so no transaction stays open
    // while the user is thinking.
    List();
    if (!settings_.assembly.preview)
        AskAboutInvoicedBefore();
    Invoice(progress);
}

void TObligationRun::List()
{
    // Clearing lets the run be repeated. Each type has its own pass, so a partner with obligations
    // of two types gets two entries, and two separate invoices.
    listed_.clear();
    for (int btip = 0; btip < kObligationTypes; ++btip)
        ListPass(btip);
}

void TObligationRun::ListPass(int btip)
{
    TTopFile& file = data_.Ugykot();
    const ops::TScopedWhere where(file, ObligationPassFilter(btip, settings_.partnerFrom, settings_.partnerTo));
    // Collects the records of one partner until the partner changes. This relies on key 0
    // returning a partner's records one after the other.
    std::vector<TListedObligation> partnerRecords;
    uint8_t key[255] = {};
    schema::UGYKOT_Record record{};
    // The loop has no end condition because the turn that finds nothing still has to hand over the
    // last partner. For records A, A, B: A is listed when B arrives, B when the file ends.
    for (bool found = file.btrv(filtered_op::kGetFirst, &record, 0, key);;
         found = file.btrv(engine::op::kGetNextExtended, &record, 0, key)) {
        const bool samePartner = found && !partnerRecords.empty()
            && std::memcmp(partnerRecords.front().record.ugyf, record.ugyf, 6) == 0;
        if (!partnerRecords.empty() && !samePartner) {
            // The record just read is still the current one of this file, and its position is
            // asked for below. ListPartner must therefore not move this file; it reads only the
            // invoiced periods and the sheet.
            ListPartner(btip, partnerRecords);
            partnerRecords.clear();
        }
        if (!found)
            break;
        int32_t position = 0;
        if (!file.GetPosition(position))
            throw EBorvikaException(file.StatusText());
        partnerRecords.push_back({record, position, {}, false});
    }
}

// The stored list must not be empty, as its first and last records are used; ListPass calls it
// only with at least one.
void TObligationRun::ListPartner(int btip, const std::vector<TListedObligation>& stored)
{
    // Sheet rows join the invoice; its header stays that of the stored obligations.
    TListedInvoice invoice{btip, stored.back().record, stored};
    if (sheet_) {
        const QString partner = FromCp1250(QByteArrayView(stored.front().record.ugyf, 6)).trimmed();
        // Row 1 is skipped. A partner's sheet rows are reached only through a stored obligation of
        // that partner and type; a row of another type waits for the pass of its own type.
        for (int row = 2; row <= sheet_->LastRow(); ++row) {
            if (sheet_->Text(row, 1).trimmed() != partner)
                continue;
            const schema::UGYKOT_Record imported = ReadImportRow(*sheet_, row);
            if (imported.btip == btip)
                invoice.obligations.push_back({imported, std::nullopt, {}, false});
        }
    }
    // Looks up the overlapping periods of due obligations only. The result is kept for the
    // question and, later, for Claim to tell known invoices from new ones.
    if (TTopFile* invoiced = ExistingInvoicedFile())
        for (TListedObligation& obligation : invoice.obligations)
            if (IsObligationDue(obligation.record, settings_))
                obligation.invoicedBefore =
                    InvoicedPeriods(*invoiced, obligation.record, settings_.periodFrom, settings_.periodTo);
    listed_.push_back(std::move(invoice));
}

void TObligationRun::AskAboutInvoicedBefore()
{
    // One question per partner, naming each invoice of an overlapping period once.
    std::vector<std::pair<QByteArray, QStringList>> partners;
    for (const TListedInvoice& invoice : listed_)
        for (const TListedObligation& obligation : invoice.obligations) {
            if (obligation.invoicedBefore.empty())
                continue;
            const QByteArray partner(obligation.record.ugyf, 6);
            // Searched across all listed entries, so a partner listed under two types is still
            // asked about once.
            auto asked = std::find_if(partners.begin(), partners.end(),
                                      [&](const auto& entry) { return entry.first == partner; });
            if (asked == partners.end())
                asked = partners.insert(partners.end(), {partner, {}});
            // Several rows of one invoice give the same text, which is added once.
            for (const schema::KOTSZLA_Record& invoiced : obligation.invoicedBefore)
                if (!asked->second.contains(InvoicedText(invoiced)))
                    asked->second << InvoicedText(invoiced);
        }
    for (const auto& [partner, periods] : partners) {
        const QString question =
            Tr(QStringLiteral("rsKotelezettsegSzamlazva=A(z) %1 ügyfél kötelezettségét erre az időszakra már "
                              "számláztuk (%2). Újra számlázza?"))
                .arg(FromCp1250(partner).trimmed(), periods.join(QStringLiteral(", ")));
        if (PrfStd().ConfirmText(question))
            continue;
        // A refusal leaves out only the obligations with an overlapping period. If one of a
        // partner's two obligations was invoiced for March, the other is still invoiced.
        for (TListedInvoice& invoice : listed_)
            for (TListedObligation& obligation : invoice.obligations)
                if (!obligation.invoicedBefore.empty()
                    && std::memcmp(obligation.record.ugyf, partner.constData(), 6) == 0)
                    obligation.leftOut = true;
    }
}

void TObligationRun::Invoice(const std::function<void(const QString&)>& progress)
{
    passedOver_ = TPassedOver();
    // Made, when missing, before any transaction.
    if (!settings_.assembly.preview)
        InvoicedFile();
    try {
        for (const TListedInvoice& invoice : listed_) {
            if (progress)
                progress(QString::number(invoice.btip) + u'/'
                         + FromCp1250(QByteArrayView(invoice.headerSource.ugyf, 6)));
            InvoicePartner(invoice);
        }
    } catch (...) {
        // An error ends the run, but the user still learns which obligations were passed over
        // before it.
        TellPassedOver();
        throw;
    }
    TellPassedOver();
}

void TObligationRun::TellPassedOver()
{
    if (!passedOver_.IsEmpty())
        PrfStd().Alert(passedOver_.Text());
    // Emptied after showing, so a later call does not name them again.
    passedOver_ = TPassedOver();
}

void TObligationRun::InvoicePartner(const TListedInvoice& listed)
{
    const bool preview = settings_.assembly.preview;
    TRecordTransaction transaction(!preview);
    // Raised outside the try below, so a transaction that can't start ends the whole run and not
    // just this partner.
    if (!transaction.Started())
        throw ETranException(QString());
    assembly_.Begin(ObligationInvoiceHeader(data_, listed.headerSource, settings_, assembly_.Saver().Settings));
    // Row numbers start again with each Begin, so the parallel list must start again too.
    rowObligations_.clear();
    // An obligation whose row the assembly refuses is not remembered; otherwise the later entries
    // would shift and periods would be recorded for the wrong obligations.
    for (const schema::UGYKOT_Record& obligation : preview ? Due(listed) : Claim(listed))
        if (AddObligation(obligation))
            rowObligations_.push_back(obligation);
    // Remembers how many invoices were saved before this partner, so that a rollback can drop
    // exactly the later ones from the assembly's list.
    const size_t savedBefore = assembly_.Saved().size();
    try {
        // With no invoice made there is no commit, and the transaction ends without keeping
        // anything.
        if (assembly_.Finish() > 0)
            transaction.Commit();
    } catch (const EBorvikaException&) {
        // A failed save, which has said why: rolled back with its invoiced
        // periods, and the next partners go on.
        assembly_.ForgetSavedFrom(savedBefore);
    } catch (...) {
        // Any other exception also drops the partner's invoices, but then ends the run, unlike the
        // failed save above.
        assembly_.ForgetSavedFrom(savedBefore);
        throw;
    }
}

std::vector<schema::UGYKOT_Record> TObligationRun::Due(const TListedInvoice& listed) const
{
    // Used for a preview: works from the records as listed. The leftOut mark plays no part, since
    // a preview doesn't ask the question that sets it.
    std::vector<schema::UGYKOT_Record> due;
    for (const TListedObligation& obligation : listed.obligations)
        if (IsObligationDue(obligation.record, settings_))
            due.push_back(obligation.record);
    return due;
}

std::vector<schema::UGYKOT_Record> TObligationRun::Claim(const TListedInvoice& listed)
{
    std::vector<schema::UGYKOT_Record> claimed;
    for (const TListedObligation& obligation : listed.obligations) {
        // These are skipped without a message: the user refused them or they don't belong to the
        // period.
        if (obligation.leftOut || !IsObligationDue(obligation.record, settings_))
            continue;
        schema::UGYKOT_Record current = obligation.record;
        // Sheet rows have no position in the file, so there is nothing to claim and they are taken
        // as read.
        if (obligation.position) {
            using schema::UGYKOT_Record;
            const TRecordClaim<UGYKOT_Record> claim(data_.Ugykot(), *obligation.position);
            // Only the partner, row id and type must be unchanged. A record with a new price still
            // passes if it is due, and is invoiced with the current price.
            if (!claim.Agrees(obligation.record, &UGYKOT_Record::ugyf, &UGYKOT_Record::azon, &UGYKOT_Record::btip)
                || !IsObligationDue(claim.Current(), settings_)) {
                passedOver_.Add(ObligationName(obligation.record));
                continue;
            }
            current = claim.Current();
        }
        // Read again through the handle the invoiced periods are written with.
        const std::vector<schema::KOTSZLA_Record> invoiced =
            InvoicedPeriods(InvoicedFile(), obligation.record, settings_.periodFrom, settings_.periodTo);
        // The user's consent covers only the periods found while listing. An overlapping one that
        // appeared since then means another run invoiced the obligation meanwhile, so it is passed
        // over and named.
        const bool invoicedMeanwhile = std::any_of(invoiced.begin(), invoiced.end(), [&](const auto& now) {
            return std::none_of(obligation.invoicedBefore.begin(), obligation.invoicedBefore.end(),
                                [&](const auto& before) { return SameInvoicing(now, before); });
        });
        if (invoicedMeanwhile) {
            passedOver_.Add(ObligationName(obligation.record));
            continue;
        }
        claimed.push_back(current);
    }
    return claimed;
}

void TObligationRun::RecordInvoiced(const THeader& invoice, const schema::UGYKOT_Record& obligation)
{
    // Stores the fields IsOf compares, so rows without an id can be found again, and the run's
    // whole period, even when the obligation began or ended within it.
    schema::KOTSZLA_Record invoiced{};
    std::memcpy(invoiced.ugyf, obligation.ugyf, 6);
    invoiced.azon = obligation.azon;
    invoiced.btip = obligation.btip;
    invoiced.kontir = obligation.kontir;
    std::memcpy(invoiced.muszam, obligation.muszam, sizeof invoiced.muszam);
    std::memcpy(invoiced.raktar, obligation.raktar, sizeof invoiced.raktar);
    std::memcpy(invoiced.cikk, obligation.cikk, sizeof invoiced.cikk);
    std::memcpy(invoiced.kezdet, obligation.kezdet, 4);
    std::memcpy(invoiced.tol, &settings_.periodFrom, 4);
    std::memcpy(invoiced.ig, &settings_.periodTo, 4);
    std::memcpy(invoiced.bszam, invoice.bszam, sizeof invoiced.bszam);
    std::memcpy(invoiced.bdatum, invoice.bdatum, sizeof invoiced.bdatum);
    invoiced.modosito = vouchers::UserByte(PrgIni().UserNumber);
    std::memcpy(invoiced.moddat, &TPrfStdDates::Today, 4);
    ops::Insert(&InvoicedFile(), invoiced);
}

TTopFile* TObligationRun::ExistingInvoicedFile()
{
    // The opened file is kept for the whole run. While it is missing each call looks again, so a
    // file created later is picked up.
    if (!invoicedFile_)
        invoicedFile_ = OpenInvoicedFile(data_);
    return invoicedFile_;
}

TTopFile& TObligationRun::InvoicedFile()
{
    if (!ExistingInvoicedFile()) {
        // A failed creation raises, so the second attempt to open runs only once the file has been
        // made.
        CreateInvoicedFile();
        ExistingInvoicedFile();
    }
    return *invoicedFile_;
}

bool TObligationRun::AddObligation(const schema::UGYKOT_Record& obligation)
{
    TRowSource source;
    source.movementCode = obligation.kontir;
    source.article = QByteArray(obligation.cikk, 8);
    source.quantity = obligation.menny;
    source.unitPrice = obligation.egysegar;
    source.currency = QByteArray(obligation.deviza, 3);
    source.jobNumber = QByteArray(obligation.muszam, 12);
    source.text = FromCp1250(QByteArrayView(obligation.megj, 40));
    // The result tells the caller whether a row was really added, which decides if the obligation
    // enters rowObligations_.
    return assembly_.AddRow(source);
}

} // namespace invoicing
