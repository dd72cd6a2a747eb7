/*
 * Services for single item rows: turning delivery-note rows into invoice rows, exploding a bill of
 * materials into rows, handing out serial numbers, checking accounts, storing external keys and
 * clearing links and user fields. The functions keep no state between calls and can be called
 * independently; they work on the records and files passed in and on the global settings. The
 * invoice conversion and the explosion both resolve a movement code first and then put the result
 * into the row through TakeMovement. The explosion gathers its rows in TBomExplosion, so that the
 * voucher is touched only when they fit.
 */
#include "app/vouchers/procedures/ItemRowProcedures.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/BatchStock.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/ParamLists.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/procedures/TWUgystd.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/controls/TSuperIO.h"
#include "base/helpers/DateHelpers.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/EXTKEY.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZAMLA.h"

#include <cmath>
#include <cstring>
#include <set>

namespace vouchers {
namespace {

constexpr uint8_t kStockAccountBit = 0x04;  // SZAMLA jelzo bit 2
constexpr uint8_t kWarehousePartner = 0x20; // UGYFEL kapcs bit 5
constexpr uint8_t kBatchQuantityMode = 2;   // CTORZS charge: batches counted by quantity
constexpr int kBomRowLimit = 254;

bool IsInvoiceType(int btip) { return btip == 1 || btip == 2 || btip == 7 || btip == 8; }
// Types 2 and 8 are in both lists, so the two tests do not exclude each other.
bool IsReceiptType(int btip) { return btip == 0 || btip == 2 || btip == 8 || btip == 13; }

QByteArray Code(const char* field, int width) { return QByteArray(field, width); }

// The row takes the code's accounts and name; a blank job number the
// code's.
void TakeMovement(TItemImage& item, const TMovementAccounts& accounts, const schema::MOZGAS_Record& movement,
                  const schema::MUSZAM_Record& assignment)
{
    item.kod = movement.kod;
    std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
    std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
    // Depends on the row's job number being set beforehand: one already there is kept.
    if (IsBlank(item.muszam, 12))
        std::memcpy(item.muszam, assignment.kod, 12);
}

bool InIssueContainers(uint8_t container)
{
    // Element 0 holds the number of entries and the entries follow: {2, 5, 9} lists containers 5
    // and 9. The size test guards against a count larger than the list.
    const auto& list = Ert().termagkiad;
    for (int n = 1; n <= list[0] && n < int(list.size()); ++n)
        if (list[size_t(n)] == container)
            return true;
    return false;
}

// Walks the structure depth first: Step sorts a line into assembly or material, Assembly calls
// Step again for its components, and AddMaterial appends to rows. The request is held by reference
// and must outlive the walk.
class TBomExplosion {
public:
    TBomExplosion(TTopMan& man, const TBillOfMaterialsRequest& request) : man_(man), request_(request) {}

    void Step(const schema::STRTET_Record& line, double quantity)
    {
        // A nonzero variant marks an assembly, which gets no row itself. A material outside the
        // issue containers is dropped without a message.
        if (line.varia != 0) {
            Assembly(line, quantity);
            return;
        }
        if (InIssueContainers(line.indexa))
            AddMaterial(line, quantity);
    }

    std::vector<TItemImage> rows;

private:
    void Assembly(const schema::STRTET_Record& line, double quantity)
    {
        // Code and variant together name an assembly, so two variants of one code may lie on the
        // same path.
        const QByteArray key = Code(line.kod, 8) + char(line.varia);
        schema::STRFEJ_Record head{};
        // A loop, a missing head or an inactive one ends this branch without a message, and the
        // other branches go on.
        if (path_.count(key) || !ops::ReadEqual(man_.Strfej(), 0, key.constData(), 9, head) || head.stat == 0)
            return;
        path_.insert(key);
        for (int n = 1; n <= head.db; ++n) {
            uint8_t lineKey[10];
            std::memcpy(lineKey, key.constData(), 9);
            // Component lines are numbered from 1 to db in the tenth key byte; a gap in the
            // numbering is skipped.
            lineKey[9] = uint8_t(n);
            schema::STRTET_Record component{};
            if (ops::ReadEqual(man_.Strtet(), 0, lineKey, 10, component))
                Step(component, quantity * line.norma);
        }
        // Taken off again on the way back, so the same assembly can be walked in a neighbouring
        // branch.
        path_.erase(key);
    }

    void AddMaterial(const schema::STRTET_Record& line, double quantity)
    {
        TItemImage item{};
        schema::MOZGAS_Record movement{};
        movement.kod = request_.movementCode;
        schema::MUSZAM_Record assignment{};
        TMovementAccounts accounts{};
        ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), request_.jobNumber, assignment, ' ',
                                request_.btip, accounts, movement);
        // Needed before TakeMovement, which tests this field for blanks, while the new item starts
        // as zero bytes.
        SetText(item.muszam, "");
        TakeMovement(item, accounts, movement, assignment);
        // A job number in the request takes precedence over the one that came with the movement
        // code.
        if (!IsBlank(request_.jobNumber.constData(), std::min<int>(12, int(request_.jobNumber.size()))))
            std::memcpy(item.muszam, ops::FixedCode(request_.jobNumber, 12).constData(), 12);

        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man_.Ctorzs(), 0, line.kod, 8, article))
            std::memset(&article, ' ', sizeof article);
        std::memcpy(item.ckod, line.kod, 8);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        std::memcpy(item.me, article.mee, 2);
        item.tettip = article.afakapcs;
        item.afa = uint8_t(GetArticleVatCode(article, *man_.Vamtar(), *man_.Ctorzs()));
        // With a quantity of 6, norma 5 and oszto 2 the row gets 15. A zero divisor is reported
        // and the row is kept with quantity 0, so the material stays visible on the voucher.
        if (line.oszto == 0) {
            PrfStd().Alert(QStringLiteral("Division by Zero !!!"));
            item.menny = 0;
        } else {
            item.menny = float(quantity * line.norma / line.oszto);
        }
        SetText(item.deviza, "");
        const TRow& product = request_.productRow;
        const Date3 date{product.bdatum[0], product.bdatum[1], product.bdatum[2]};
        // The text leads back to the product's row: voucher type, number, date and the row number
        // in brackets, so row 4 ends in "(4)". It is cut to the field's width below.
        const QString text = QString::number(product.btip) + u' ' + FromCp1250(QByteArrayView(product.bszam, 8)).trimmed()
            + u' ' + YmdToText(date) + u'(' + QString::number(product.sor) + u')';
        SetText(item.szoveg, ToCp1250(text).left(sizeof item.szoveg).constData());
        item.carried218 = ' ';
        item.sideList = 0;
        if (Ert().anartolt) {
            item.egysegar = line.ar;
            item.ertek = double(line.ar) * item.menny;
        }
        rows.push_back(item);
    }

    TTopMan& man_;
    const TBillOfMaterialsRequest& request_;
    // The assemblies from the product down to the one being walked: only an
    // assembly that is its own ancestor is a loop; one used in two branches
    // is walked in each.
    std::set<QByteArray> path_;
};

} // namespace

bool ConvertDeliveryRowToInvoice(TTopMan& man, TWUgystd& procedures, const QByteArray& headerJobNumber,
                                 int invoiceType, int noteQualification, bool foreign, int n, TItems& items,
                                 THeader& header, const QByteArray& invoiceCurrency)
{
    // n counts from 1, so the first row is items[0].
    TItemImage& item = items[size_t(n - 1)];
    schema::CTORZS_Record article{};
    const bool articleFound = ops::ReadEqual(man.Ctorzs(), 0, item.ckod, 8, article);
    // A missing article does not stop the conversion: it goes on with a zeroed record, so the type
    // defaults or the row's own code can still supply the movement.
    if (!articleFound)
        std::memset(&article, 0, sizeof article);

    std::vector<TCikkMkod> articleCodes;
    LoadArticleMovementCodes(articleCodes);
    // The code is chosen in three steps, with 0 meaning not found: the article's codes, the
    // default for invoice type and note qualification, and last the code the row already has.
    uint16_t code = ItemMovementCode(articleCodes, {}, invoiceType, false, foreign, schema::UGYFEL_Record{}, article,
                                     noteQualification);
    if (code == 0)
        code = DeliveryInvoiceMovementCode(invoiceType, noteQualification, foreign);
    if (code == 0)
        code = item.kod;

    schema::MOZGAS_Record movement{};
    movement.kod = code;
    schema::MUSZAM_Record assignment{};
    TMovementAccounts accounts{};
    if (!ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), Code(item.muszam, 12), assignment, ' ',
                                 invoiceType, accounts, movement))
        return false;
    TakeMovement(item, accounts, movement, assignment);
    const QByteArray headerJob = ops::FixedCode(headerJobNumber, 12);
    // The header's job number fills a blank one. With szlevnomsz set it replaces the row's number
    // in any case, even by blanks.
    if ((IsBlank(item.muszam, 12) && !IsBlank(headerJob.constData(), 12)) || Sysr().szlevnomsz)
        std::memcpy(item.muszam, headerJob.constData(), 12);

    // Other target types need just the code, accounts and job number; price, currency and VAT stay
    // as they were.
    if (!IsInvoiceType(invoiceType))
        return true;
    schema::UGYFEL_Record partner{};
    ops::ReadEqual(man.Ugyfel(), 0, header.ugyf, 6, partner);
    item.afa = uint8_t(GetArticleVatCode(article, *man.Vamtar(), *man.Ctorzs()));
    // A row without a value, or the ertekszam setting, has its price calculated anew. Otherwise
    // the value is kept and the unit price is derived from it.
    if (item.ertek == 0 || Sysr().ertekszam) {
        // Set before the price is calculated, as the calculation receives the header. The caller's
        // header keeps the new type afterwards.
        header.btip = uint8_t(invoiceType);
        // Bonus entries collected during pricing end with this block and are not passed on.
        TDiscountEntries bonus;
        item.egysegar = procedures.CalcItemPrice(article, header, partner, movement, item.menny, item.ertek,
                                                 TPriceFiles::Of(man), nullptr, bonus);
        item.ertek = TPrfStdNumbers::RoundTo(double(item.menny) * item.egysegar, Sysr().kpkerekit);
        if (foreign) {
            std::memcpy(item.deviza, ops::FixedCode(invoiceCurrency, 3).constData(), 3);
            item.arfolyam = PickCurrencyRate(man.Deviza(), QByteArray(item.deviza, 3), 'v', false, header.kdatum);
            // A value of 4000 at a rate of 400 gives 10 in foreign currency. Without a positive
            // rate the foreign value is left alone.
            if (item.arfolyam > 0)
                item.devertek = item.ertek / item.arfolyam;
        }
    } else {
        // The reverse of the branch above: a value of 300 for 4 pieces gives 75. At zero quantity
        // the old unit price remains.
        if (item.menny > 0)
            item.egysegar = float(item.ertek / item.menny);
        // Here the rate follows from the two values: 4000 against 10 gives 400. The zero test
        // prevents a division by zero.
        if (foreign && item.devertek != 0)
            item.arfolyam = item.ertek / item.devertek;
    }
    item.tettip = article.afakapcs;
    // Comes after the article's VAT code was stored, because an exempt movement overrides it with
    // 0, unless the article code is listed in the settings.
    if (IsVatExemptKind(movement) && !IsListedTertAccount(Code(article.ckod, 8)))
        item.afa = 0;
    return true;
}

int ExplodeBillOfMaterials(TTopMan& man, int& count, TItems& items, const TBillOfMaterialsRequest& request,
                           const schema::STRTET_Record& bomRow)
{
    TBomExplosion explosion(man, request);
    explosion.Step(bomRow, request.quantity);
    const int added = int(explosion.rows.size());
    if (added == 0)
        return 0;
    // The total must stay below the limit: 250 rows plus 3 are accepted, plus 4 are refused.
    // Nothing is copied on refusal, so the voucher does not get half an assembly, and the caller
    // sees 0 just as for an empty explosion.
    if (count + added >= kBomRowLimit) {
        PrfStd().Alert(Tr(QStringLiteral("rsTetelszam=Tételszám")) + QStringLiteral(": ") + QString::number(added));
        return 0;
    }
    for (const TItemImage& row : explosion.rows)
        items[size_t(count++)] = row;
    return added;
}

bool IssueSerialNumbers(TTopFile* ctorzs, const THeader& header, double quantity, const QByteArray& articleCode,
                        const schema::UGYFEL_Record& partner, TItemSideList& side, TSerialNumberDialogs& dialogs,
                        QString& quantityText)
{
    schema::CTORZS_Record article{};
    const QByteArray code = ops::FixedCode(articleCode, 8);
    if (!ops::ReadEqual(ctorzs, 0, code.constData(), 8, article))
        throw EBorvikaException(ctorzs->StatusText());
    // On a receipt from a partner that is a warehouse, with no outside warehouse in the header,
    // the batches belong to that partner's code. In other cases BatchWarehouse decides.
    const QByteArray warehouse = IsBlank(header.kulso_rakt, 6) && IsReceiptType(header.btip)
                                         && (partner.kapcs & kWarehousePartner)
                                     ? Code(partner.kod, 6)
                                     : Code(BatchWarehouse(header, article), 6);

    // Receipts work directly on the row's batch list, whereas an issue below edits a copy, so a
    // cancelled dialog leaves the list as it was.
    if (IsReceiptType(header.btip))
        return dialogs.EnterReceipt(warehouse, code, quantity, side.batches);
    if (quantity == 0)
        return false;
    std::vector<TBatchEntry> picked = side.batches;
    double issued = quantity;
    if (!dialogs.Issue(warehouse, code, issued, picked))
        return false;
    // The dialog may change the quantity through issued. The new figure goes back as text only for
    // articles counted by quantity and with fullcharge set.
    if (Ert().fullcharge && article.charge == kBatchQuantityMode)
        quantityText = TPrfStdNumbers::FloatToFixed(issued, Sysr().kpmenytiz);
    side.batches = std::move(picked);
    return true;
}

bool CheckStockArticleAccount(const schema::MOZGAS_Record& movement, const schema::CTORZS_Record& article,
                              TTopFile* szamla)
{
    // Stock articles pass on either account. For the others one account with the stock bit is
    // enough to refuse; blank accounts and accounts not on file are ignored.
    if (article.kjel != 0)
        return true;
    for (const char* account : {movement.fk1, movement.fk2}) {
        schema::SZAMLA_Record record{};
        if (!IsBlank(account, 8) && ops::ReadEqual(szamla, 0, account, 8, record) && (record.jelzo & kStockAccountBit)) {
            PrfStd().Alert(Tr(QStringLiteral("rsInvalidKeszlet=A cikk nem készletes számlán szerepel")),
                           FromCp1250(QByteArrayView(article.cnev, 40)).trimmed(), true);
            return false;
        }
    }
    return true;
}

bool SaveVoucherExtKeys(TTopMan& man, const THeader& header, const QString& keys, TTopFile* extkey)
{
    QString text = keys.trimmed();
    // No keys is a success, and so is a lone quotation mark, which the stripping below would
    // reduce to nothing.
    if (text.isEmpty() || text == u'"')
        return true;
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    TTopFile* file = extkey ? extkey : man.Extkey();
    // The text "A; B;;C" in quotation marks gives the three keys A, B and C: blanks around a part
    // are trimmed and empty parts skipped.
    for (const QString& part : text.split(u';')) {
        const QString key = part.trimmed();
        if (key.isEmpty())
            continue;
        schema::EXTKEY_Record record{};
        std::memcpy(record.kulcsszo, ops::FixedCode(ToCp1250(key), 30).constData(), 30);
        record.jegyzet = header.extazon;
        uint8_t keyBuffer[255] = {};
        // Stops at the first failed insert. Keys inserted before it are not taken back here, so
        // undoing them is up to a transaction of the caller.
        if (!file->btrv(engine::op::kInsert, &record, 0, keyBuffer))
            return false;
    }
    return true;
}

void ClearItemRowLinks(TItems& items)
{
    // Resets the link in the whole array, unused rows included; the side lists themselves are not
    // touched.
    for (TItemImage& item : items)
        item.sideList = 0;
}

void ClearUserFormFields(TCtkiegx* extension, TUserForm& form)
{
    // The extension serves just as a switch: without one the form is left unchanged.
    if (!extension)
        return;
    for (int n = 0; n < form.GetFieldCount(); ++n)
        if (TSuperIO* field = form.GetField(n))
            field->SetText(QString());
}

} // namespace vouchers
