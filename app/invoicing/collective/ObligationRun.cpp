#include "app/invoicing/collective/ObligationRun.h"

#include "app/invoicing/TDMFkw32.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>

namespace invoicing {

using vouchers::THeader;
namespace ops = vouchers::ops;

namespace {

constexpr uint8_t kDueFromFulfilment = 1;

bool IsNoEnd(const uint8_t (&date)[4]) { return date[1] == 0 && date[2] == 0 && date[3] == 0; }

// Dates compare byte by byte, century first.
int Compare(const uint8_t (&date)[4], const PackedDate& other)
{
    return std::memcmp(date, &other, 4);
}

template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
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
    QString quoted;
    if (!QuoteFilterValue(code.left(6).leftJustified(6, u' '), quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + code.trimmed() + u')');
    return quoted;
}

} // namespace

bool IsObligationDue(const schema::UGYKOT_Record& obligation, const TObligationRunSettings& settings)
{
    if (obligation.stat == 0 || obligation.egysegar == 0)
        return false;
    if (Compare(obligation.kezdet, settings.periodTo) > 0)
        return false;
    if (!IsNoEnd(obligation.vege) && Compare(obligation.vege, settings.periodFrom) < 0)
        return false;
    return settings.groups.empty()
        || std::find(settings.groups.begin(), settings.groups.end(), int(obligation.csop)) != settings.groups.end();
}

QString ObligationPassFilter(int btip, const QString& partnerFrom, const QString& partnerTo)
{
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
    schema::UGYFEL_Record partner{};
    if (!ops::ReadEqual(&data.Ugyfel(), 0, obligation.ugyf, 6, partner))
        std::memset(&partner, 0, sizeof partner);
    THeader header = vouchers::ZeroHeader();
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
    const PackedDate fulfilment = settings.directFulfilment ? settings.fulfilment : today;
    std::memcpy(header.tdatum + 1, &fulfilment.Year, 3);
    header.tdatum[0] = today.Century;
    std::memcpy(header.fdatum, partner.fizhattip == kDueFromFulfilment ? header.tdatum : header.kdatum, 4);
    header.fdatum[0] = today.Century;
    AddCalendarDays(settings.calendar, header.fdatum[0], header.fdatum[1], header.fdatum[2], header.fdatum[3],
                    partner.fizhat, Sysr().fizhatmod);
    return header;
}

TObligationRun::TObligationRun(TDMFkw32& data, const TObligationRunSettings& settings, const TF1Book6* sheet)
    : data_(data), settings_(settings), sheet_(sheet), assembly_(data, settings.assembly)
{
}

void TObligationRun::Run(const std::function<void(const QString&)>& progress)
{
    for (int btip = 0; btip < kObligationTypes; ++btip)
        Pass(btip, progress);
}

void TObligationRun::Pass(int btip, const std::function<void(const QString&)>& progress)
{
    TTopFile& file = data_.Ugykot();
    const ops::TScopedWhere where(file, ObligationPassFilter(btip, settings_.partnerFrom, settings_.partnerTo));
    std::vector<schema::UGYKOT_Record> partnerRecords;
    uint8_t key[255] = {};
    schema::UGYKOT_Record record{};
    for (bool found = file.btrv(filtered_op::kGetFirst, &record, 0, key);;
         found = file.btrv(engine::op::kGetNextExtended, &record, 0, key)) {
        const bool samePartner = found && !partnerRecords.empty()
            && std::memcmp(partnerRecords.front().ugyf, record.ugyf, 6) == 0;
        if (!partnerRecords.empty() && !samePartner) {
            if (progress)
                progress(QString::number(btip) + u'/' + FromCp1250(QByteArrayView(partnerRecords.front().ugyf, 6)));
            InvoicePartner(btip, partnerRecords);
            partnerRecords.clear();
        }
        if (!found)
            break;
        partnerRecords.push_back(record);
    }
}

void TObligationRun::InvoicePartner(int btip, const std::vector<schema::UGYKOT_Record>& stored)
{
    // Sheet rows join the invoice; its header stays that of the stored obligations.
    assembly_.Begin(ObligationInvoiceHeader(data_, stored.back(), settings_, assembly_.Saver().Settings));
    for (const schema::UGYKOT_Record& obligation : stored)
        AddObligation(obligation);
    if (sheet_) {
        const QString partner = FromCp1250(QByteArrayView(stored.front().ugyf, 6)).trimmed();
        for (int row = 2; row <= sheet_->LastRow(); ++row) {
            if (sheet_->Text(row, 1).trimmed() != partner)
                continue;
            const schema::UGYKOT_Record imported = ReadImportRow(*sheet_, row);
            if (imported.btip == btip)
                AddObligation(imported);
        }
    }
    assembly_.Finish();
}

void TObligationRun::AddObligation(const schema::UGYKOT_Record& obligation)
{
    if (!IsObligationDue(obligation, settings_))
        return;
    TRowSource source;
    source.movementCode = obligation.kontir;
    source.article = QByteArray(obligation.cikk, 8);
    source.quantity = obligation.menny;
    source.unitPrice = obligation.egysegar;
    source.currency = QByteArray(obligation.deviza, 3);
    source.jobNumber = QByteArray(obligation.muszam, 12);
    source.text = FromCp1250(QByteArrayView(obligation.megj, 40));
    assembly_.AddRow(source);
}

} // namespace invoicing
