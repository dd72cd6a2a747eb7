// The rules of the partner manager's voucher page, without its widgets: the
// row of a partner's voucher (net, settled and open amounts), the walk over
// the partner's vouchers that the loader thread runs, the cells of an item
// row by the column kinds of TColumnsHeader, the excise list and the start of
// a new voucher. Each reads through the data module it is given, so the
// loader passes its own and the window its own.
#pragma once

#include "app/managers/columnsheader/ItemColumnCells.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TDMFkw32;
class TF1Pri;
class TTopFile;

namespace partnermanager {

// The voucher list's columns.
enum TVoucherColumn {
    vcNumber, vcDate, vcType, vcNet, vcGross, vcSettled, vcOpen, vcReference, vcPayment, vcDue, vcFiling,
    vcForeignId, VoucherColumnCount
};

// What the page reads and how it writes its figures.
struct TVoucherPageSettings {
    vouchers::TVoucherSettings Voucher;  // the gross-price rule of the net
    int AmountDecimals = 0;              // SYSTEM kpkerekit
    int QuantityDecimals = 0;            // SYSTEM kpmenytiz
    int PriceDecimals = 0;               // SYSTEM kpartiz
    bool OnlyOpen = false;               // "Csak a nyitott bizonylatok"

    // From the parameter records of the running program, on the window
    // thread: the advance-item rule is taken over the movement codes once, as
    // the parameters' own lookup caches what it reads and may not run on the
    // loader.
    static TVoucherPageSettings Current(TTopFile& movements);
};

struct TVoucherRow {
    uint8_t Key[vouchers::kVoucherKeyLength] = {};
    QStringList Cells;       // VoucherColumnCount texts
    bool HasNotepad = false; // the voucher has an extension record
    // An invoice wholly settled by a storno: its open amount shows the
    // storno icon, at load and after an edit alike.
    bool Stornoed = false;
};

// The list's types: 0 to 13 (14, planning vouchers, is not listed).
constexpr int LastListedType = 13;

// The process manager's filings (PROTET) of the company; null when the
// company has none.
TTopFile* VoucherFilings(TDMFkw32& data);

// The row of a voucher; false when it is not listed (void, not a listed
// type, or with OnlyOpen an invoice whose gross is settled in full).
bool MakeVoucherRow(TDMFkw32& data, TTopFile* filings, const vouchers::THeader& header,
                    const TVoucherPageSettings& settings, TVoucherRow& row);

// The net of the voucher: VAT rows (item kind 3) left out, a gross-priced
// item counted without its VAT.
double VoucherNet(TDMFkw32& data, const vouchers::THeader& header, const vouchers::TVoucherSettings& settings);

// Walks the partner's vouchers by type and number (BIZFEJ key 2), handing
// each listed row to add; stops when stopped answers true (asked before each
// row). False when it was stopped.
bool WalkPartnerVouchers(TDMFkw32& data, const QByteArray& partner, const TVoucherPageSettings& settings,
                         const std::function<bool()>& stopped, const std::function<void(TVoucherRow&&)>& add);

// The item columns: TColumnsHeader's kinds 1 to 25.
using columnsheader::ItemColumnKindCount;
using columnsheader::ItemColumnRightAligned;
// The cells of the item row, one per kind.
QStringList ItemCells(TDMFkw32& data, const QList<int>& kinds, const vouchers::TRow& item,
                      const TVoucherPageSettings& settings);

// Article kind 1 and 2 of CTORZS bevall are excise articles.
bool IsExciseArticle(const schema::CTORZS_Record& article);

// "Jövedéki lista": the four choices of the excise list, in menu order.
enum class TExciseChoice { AllPartnersAllArticles, AllPartnersExciseArticles, LicensedAllArticles, LicensedExciseArticles };
// The two licensed choices tick "Jövedéki lista": the partner list shows only
// partners with the excise licence field filled, the item list excise articles.
bool ExciseListTicked(TExciseChoice choice);
// The item is printed on the excise list: an article of kind 5 or 6, not a
// VAT row, and an excise article under the two excise-articles choices.
bool ExciseListed(TExciseChoice choice, const vouchers::TRow& item, const schema::CTORZS_Record& article);

// The translated name of a voucher type on the excise list; empty for the
// types that have none.
QString ExciseTypeName(int btip);

// The excise list's page head: the title (window text 24), the partner's
// three information rows (texts 27-29) and the column heads (text 25, split
// at "|"). licence is the partner's excise licence user field.
void WriteExciseHead(TF1Pri& pri, const QStringList& texts, const schema::UGYFEL_Record& partner,
                     const QString& licence);
void WriteListRow(TF1Pri& pri, const vouchers::TRow& item, const schema::CTORZS_Record& article,
                  const TVoucherPageSettings& settings);
// The items of the vouchers (keys in list order) that the choice lists.
void WriteExciseList(TF1Pri& pri, TDMFkw32& data, const QList<QByteArray>& voucherKeys, TExciseChoice choice,
                     const TVoucherPageSettings& settings);

// How "Új ..." starts the voucher window: an empty header of the partner and
// the type dated today, in the ticked parameter set (empty when none, and the
// window takes the set it takes for a caller).
struct TNewVoucherStart {
    vouchers::THeader Header{};
    QString ParamSet;
};
TNewVoucherStart NewVoucherStart(const vouchers::TVoucherSettings& settings, const QByteArray& partner, int btip,
                                 const QString& tickedSetName);

} // namespace partnermanager
