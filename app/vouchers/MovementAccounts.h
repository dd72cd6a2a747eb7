// The movement code of a new item row and the posting accounts of a code:
// the defaults of the voucher types, the assignments to articles, article
// groups, partners and partner collectors, and the checks of a code and its
// accounts (the per-type "kontir" files, SZAMLA, the job-number record).
// With running numbers of type-97 vouchers and the per-year test of tables.
//
// A check that fails has told the user why (with a beep) and gives false.
#pragma once

#include "app/vouchers/ParamLists.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TTopFile;

namespace schema {
struct CTORZS_Record;
struct MOZGAS_Record;
struct MUSZAM_Record;
struct UGYFEL_Record;
}

namespace vouchers {

// The four accounts of a movement code, blank-padded, and the length of
// each before its first blank.
struct TMovementAccounts {
    char accounts[4][8];
    uint8_t lengths[4];
};
static_assert(sizeof(TMovementAccounts) == 36);

// The movement code is allowed on the voucher type: it is listed in the
// data folder's "kontir<type>.<user>" file, else in "kontir<type>.ini";
// without either file every code is. Refused with "A bizonylattípussal nem
// egyező kontírkód".
bool IsMovementCodeAllowed(int btip, uint16_t kod);
// A blank account passes; another must be in SZAMLA ("A főkönyvi számla
// hiányzik a törzsből"). length: its characters before the first blank.
bool CheckAccountLength(const char (&account)[8], uint8_t& length, TTopFile* szamla);
// The job-number record assigned to the movement code, else that of the
// job number; blanks with the job number in front when there is none, all
// blanks for an unusable one.
void ReadJobNumberOfMovement(TTopFile* muszam, schema::MUSZAM_Record& record, uint16_t kod,
                             const QByteArray& jobNumber);
// The number after the last type-97 voucher's, eight digits; "00000001"
// when there is none.
QByteArray NextType97Number(TTopFile* bizfej);
// The laboratory sample number after the last one in LABFEJ, eight digits;
// "00000001" when the file is empty.
QByteArray NextLabNumber(TTopFile* labfej);
// A process filing item (PROTET, read as 338 bytes) of the voucher row
// whose laboratory number (offset 307) is the given one; the item is left
// in item.
constexpr int kLabFilingLength = 338;
using TLabFilingItem = std::array<uint8_t, kLabFilingLength>;
bool FindLabFilingOfRow(const uint8_t (&rowKey)[13], const QByteArray& labNumber, TLabFilingItem& item,
                        TTopFile* protet);
// The table ("BIZFEJ" or "BIZFEJ.BDT", any case) has one file per business
// year; false for a name the schema does not know.
bool IsYearDependentTable(const QString& name);

// The default movement code of the voucher type from the sales and
// purchase parameters, in its foreign-currency form when foreign is set.
uint16_t DefaultMovementCode(int btip, bool foreign);
// The movement code of an invoice row made from a delivery-note row, for
// the invoice types 1, 2, 7 and 8: szállszld<type> for a foreign-currency
// invoice, else szálljov<type> when the note is qualified 2 or 3, else
// szállszla<type>; 0 for other types.
uint16_t DeliveryInvoiceMovementCode(int invoiceType, int noteQualification, bool foreign);
// The partner's assignment for the type, else its collector's (by
// pkontirgy); 0 when neither has one.
uint16_t AssignedPartnerMovementCode(const std::vector<TUgyfMkod>& partners, int btip,
                                     const schema::UGYFEL_Record& partner);
// The partner's assignment for the type, else its collector's (by
// pkontirgy); else with qualification 2 vevőjovair, otherwise the default.
uint16_t PartnerMovementCode(const std::vector<TUgyfMkod>& partners, int btip, int qualification, bool foreign,
                             const schema::UGYFEL_Record& partner);
// The article's assignment for the type, else its group's (by tkontirgy);
// when that gives none and usePartner is set, PartnerMovementCode.
uint16_t ItemMovementCode(const std::vector<TCikkMkod>& articles, const std::vector<TUgyfMkod>& partners, int btip,
                          bool usePartner, bool foreign, const schema::UGYFEL_Record& partner,
                          const schema::CTORZS_Record& article, int qualification);
// The job number assigned to the article for the type, else its group's
// (by mkontirgy); 12 blanks when none.
QByteArray ItemJobNumber(const std::vector<TCikkMszam>& articles, int btip, const schema::CTORZS_Record& article);

// Reads the movement record of movement.kod and its accounts: the code must
// exist and be valid, be allowed on the voucher type (unless mode is 'c')
// and its accounts exist; then the job-number record of the code (else of
// jobNumber) goes into assignment. accounts and movement hold what was read
// up to a failure.
bool ResolveMovementAccounts(TTopFile* mozgas, TTopFile* szamla, TTopFile* muszam, const QByteArray& jobNumber,
                             schema::MUSZAM_Record& assignment, char mode, int btip, TMovementAccounts& accounts,
                             schema::MOZGAS_Record& movement);

} // namespace vouchers
