/*
 * Turns one run of import records into a voucher header and its item rows, adding partners and
 * articles to their files on the way. The entry function checks the year, finds the end of the run
 * and opens the transaction; TBuilder then takes the header from the first record and an item from
 * each record of the run. Header has to run before Row, because Row resolves movement codes and
 * accounts by the type stored in the header. VAT rows follow the items and the commit comes last.
 * Header and items are filled in place, so after false they may hold part of a voucher.
 */
#include "app/vouchers/procedures/GandrozImport.h"

#include "app/records/articles/ArticleRecord.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace vouchers {
namespace {

// Type at 0, number at 1 to 8, then century, year and month at 9 to 11. The day at offset 12 lies
// outside the key, so records that differ only in the day still form one voucher.
constexpr int kVoucherKey = 12;  // the bytes every record of one voucher shares
constexpr uint8_t kNameKey = 1;
constexpr uint8_t kPartnerIdentifierKey = 6;
constexpr uint8_t kTradingKind = 0x10;
constexpr uint8_t kWarehouseKind = 0x20;
// Customer and supplier orders, outgoing and incoming delivery notes.
constexpr uint8_t kFirstOrderType = 10;
constexpr uint8_t kLastNoteType = 13;

// One record of the array and its fields by file-format offset.
class TRecord {
public:
    // Keeps a reference, not a copy: the record array must stay alive and unresized while a
    // TRecord is in use.
    explicit TRecord(const TGandrozRecord& bytes) : b_(bytes) {}
    uint8_t Byte(int offset) const { return b_[size_t(offset)]; }
    // Looks at the first byte alone, and a blank (0x20) counts as filled. A text field is left out
    // by a zero byte, not by spaces.
    bool Filled(int offset) const { return b_[size_t(offset)] != 0; }
    const char* At(int offset) const { return reinterpret_cast<const char*>(b_.data()) + offset; }
    QByteArray Text(int offset, int width) const { return QByteArray(At(offset), width); }
    void Copy(int offset, void* field, int width) const { std::memcpy(field, At(offset), size_t(width)); }
    // A date counts as missing when its four bytes are all zero; the caller then keeps what the
    // header already holds.
    bool DateEmpty(int offset) const { return std::all_of(At(offset), At(offset) + 4, [](char c) { return c == 0; }); }
    // Signed on reading; callers cast to uint16_t, which restores codes above 32767: bytes FF FF
    // give -1 here and 65535 after the cast.
    int16_t I16(int offset) const { return qFromLittleEndian<int16_t>(At(offset)); }
    double F64(int offset) const
    {
        // Copied instead of cast, since offsets such as 98 and 127 are not aligned for a double.
        double value;
        std::memcpy(&value, At(offset), sizeof value);
        return value;
    }

private:
    const TGandrozRecord& b_;
};

bool SameVoucher(const TGandrozRecord& a, const TGandrozRecord& b)
{
    return std::memcmp(a.data(), b.data(), kVoucherKey) == 0;
}

// The check's message and the offending code; the voucher ends.
bool Refuse(const char* resource, const QByteArray& code)
{
    // The resource is UTF-8 source text, but the code comes from a record in code page 1250, so
    // the two are converted differently.
    PrfStd().Alert(Tr(QString::fromUtf8(resource)), FromCp1250(code).trimmed());
    return false;
}

template <typename Record>
bool ReadOn(TTopFile* file, uint8_t keyNum, const QByteArray& key, Record& record)
{
    // The key length is the length of the array passed in, so callers must hand over the full
    // width of the key field, padding included.
    return ops::ReadEqual(file, keyNum, key.constData(), int(key.size()), record);
}

class TBuilder {
public:
    TBuilder(TTopMan& man, THeader& header) : man_(man), header_(header), settings_(TVoucherSettings::Current()) {}

    bool Header(const TRecord& r)
    {
        // Must come first: the fields left empty in the record keep the values set here, and later
        // lines overwrite the rest.
        InitVoucherHeader(settings_, header_, true);
        header_.btip = r.Byte(0);
        r.Copy(10, header_.bdatum, 3);
        if (r.Byte(1) == '#') {
            // Numbering is switched on in a copy, so that settings_, which the VAT step reads
            // later, stays as configured. Type and date are already in the header when it is
            // handed over for its number.
            TVoucherSettings numbering = settings_;
            numbering.autoNumbering = true;
            AssignNextVoucherNumber(numbering, man_.Bizfej(), header_);
        } else {
            r.Copy(1, header_.bszam, 8);
        }
        if (r.Filled(43)) {
            r.Copy(43, header_.ugyf, 6);
            schema::UGYFEL_Record partner{};
            if (!ReadOn(man_.Ugyfel(), 0, r.Text(43, 6), partner))
                return Refuse("rsNopartner=A partner hiányzik a törzsből", r.Text(43, 6));
            // One bit is tested, so a partner may have other kinds as well: kapcs 0x30 passes,
            // 0x20 is refused.
            if (!(partner.kapcs & kTradingKind))
                return Refuse("rsPartnertip=Nem megfelelő partnertípus", r.Text(43, 6));
            if (partner.ervenyes == 0)
                return Refuse("rsErvenytelen=Érvénytelen", r.Text(43, 6));
        } else if (!FindOrCreatePartner(r)) {
            return false;
        }
        header_.fizmo = r.Byte(13);
        if (!r.DateEmpty(14))
            r.Copy(14, header_.fdatum, 4);
        // The fields at 18, 19 and 27 are taken together or not at all, decided by the first byte
        // of the number at 19.
        if (r.Filled(19)) {
            header_.htip = r.Byte(18);
            r.Copy(19, header_.hszam, 8);
            r.Copy(27, header_.hdatum, 4);
        }
        header_.stat = r.Byte(147);
        // These are independent of one another: an empty date leaves its own header field as
        // initialised and does not stop the other two.
        for (const auto& [offset, field] : {std::pair{31, header_.edatum}, {35, header_.tdatum}, {39, header_.kdatum}})
            if (!r.DateEmpty(offset))
                r.Copy(offset, field, 4);
        std::memcpy(header_.cdatum, &TPrfStdDates::Today3, 3);
        if (r.Filled(49)) {
            r.Copy(49, header_.kulso_rakt, 6);
            schema::UGYFEL_Record warehouse{};
            if (!ReadOn(man_.Ugyfel(), 0, r.Text(49, 6), warehouse))
                return Refuse("rsNopartner=A partner hiányzik a törzsből", r.Text(49, 6));
            if (warehouse.ervenyes == 0)
                return Refuse("rsErvenytelen=Érvénytelen", r.Text(49, 6));
            // The outside warehouse needs both bits at once, so 0x30 passes while 0x10 or 0x20
            // alone is refused.
            if ((warehouse.kapcs & (kTradingKind | kWarehouseKind)) != (kTradingKind | kWarehouseKind))
                return Refuse("rsPartnertip=Nem megfelelő partnertípus", r.Text(49, 6));
        }
        r.Copy(55, header_.LBszam, 25);
        return true;
    }

    // false: the voucher ends (with its message, or silently at tfkv).
    bool Row(const TRecord& r, TItemImage& item)
    {
        schema::MOZGAS_Record movement{};
        movement.kod = uint16_t(r.I16(80));
        // Zero in the record means no code given; the default depends on the voucher type that
        // Header stored.
        if (movement.kod == 0)
            movement.kod = DefaultMovementCode(header_.btip, false);
        const QByteArray code = QByteArray::number(movement.kod);
        schema::MOZGAS_Record stored{};
        if (!ops::ReadEqual(man_.Mozgas(), 0, &movement.kod, sizeof movement.kod, stored))
            return Refuse("rsNomozgas=A mozgáskód hiányzik a törzsből", code);
        item.kod = movement.kod;
        // Checked after the code is known to exist but before accounts are resolved. Returning
        // false drops the whole voucher, including items already built.
        if (movement.kod == Sysr().tfkv)
            return false;
        schema::MUSZAM_Record assignment{};
        TMovementAccounts accounts{};
        // It reports its own failures.
        if (!ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), QByteArray(), assignment, ' ',
                                     header_.btip, accounts, movement))
            return false;
        // The copy is sized by the resolved accounts block and not by fk1, so a change to either
        // layout has to be checked here.
        std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
        std::memcpy(item.muszam, assignment.kod, sizeof item.muszam);
        // Accounts given in the record replace the resolved ones, hence after the copy above.
        // Either one can be given alone.
        if (r.Filled(82))
            r.Copy(82, item.fk1, 8);
        if (r.Filled(90))
            r.Copy(90, item.fk2, 8);
        // Runs on the final pair, so that accounts from the record and accounts from the movement
        // code pass the same test.
        for (const char* account : {item.fk1, item.fk2})
            if (!PostableAccount(QByteArray(account, 8)))
                return false;
        if (r.Filled(135))
            r.Copy(135, item.muszam, 12);
        if (r.Filled(114))
            r.Copy(114, item.deviza, 3);
        schema::CTORZS_Record article{};
        // Three ways: a code in the record must exist and be active; without one, the article is
        // looked up or created; a failure there ends the voucher. In the last branch the code has
        // to be copied back, since the record had none.
        if (r.Filled(117)) {
            r.Copy(117, item.ckod, 8);
            if (!ReadOn(man_.Ctorzs(), 0, r.Text(117, 8), article))
                return Refuse("rsNocikk=A cikk hiányzik a törzsből", r.Text(117, 8));
            if (article.stat == 0)
                return Refuse("rsErvenytelen=Érvénytelen", r.Text(117, 8));
        } else if (!FindOrCreateArticle(r, article)) {
            return false;
        } else {
            std::memcpy(item.ckod, article.ckod, 8);
        }
        item.menny = float(r.F64(127));
        if (r.Filled(125))
            r.Copy(125, item.me, 2);
        // VAT code and kind come from the article, also for one just created from this same
        // record.
        item.afa = article.afa;
        item.tettip = article.afakapcs;
        // A zero foreign value is not written, whereas the value at 98 is taken even when it is
        // zero.
        if (r.F64(106) != 0)
            item.devertek = r.F64(106);
        item.ertek = r.F64(98);
        if (r.Filled(149))
            r.Copy(149, item.szoveg, 40);
        item.carried218 = ' ';
        item.sideList = 0;
        return true;
    }

    const TVoucherSettings& Settings() const { return settings_; }

private:
    bool PostableAccount(const QByteArray& code)
    {
        schema::SZAMLA_Record account{};
        if (!ReadOn(man_.Szamla(), 0, code, account))
            return Refuse("rsNofkv=A főkönyvi számla hiányzik a törzsből", code);
        // Type 0 marks a collecting account, which cannot be posted to directly.
        if (account.tipus == 0)
            return Refuse("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani", code);
        return true;
    }

    // A partner taken into the header must be an active trading partner.
    bool TakePartner(const schema::UGYFEL_Record& partner)
    {
        const QByteArray code(partner.kod, 6);
        if (partner.ervenyes == 0)
            return Refuse("rsErvenytelen=Érvénytelen", code);
        if (!(partner.kapcs & kTradingKind))
            return Refuse("rsPartnertip=Nem megfelelő partnertípus", code);
        // Written only after both checks, so a refused partner does not get into the header from
        // here.
        std::memcpy(header_.ugyf, partner.kod, 6);
        return true;
    }

    bool FindOrCreatePartner(const TRecord& r)
    {
        schema::UGYFEL_Record found{};
        if (r.Filled(306) && ReadOn(man_.Ugyfel(), kPartnerIdentifierKey, r.Text(306, 11).leftJustified(15, ' '), found)) {
            if (!TakePartner(found))
                return false;
            schema::UGYFEL_Record clash{};
            if (!r.Filled(406) || ReadOn(man_.Ugyfel(), 0, r.Text(406, 6), clash))
                return Refuse("rsNopartner=A partner hiányzik a törzsből", QByteArray(found.kod, 6));
        }
        schema::UGYFEL_Record partner{};
        InitPartnerRecord(partner, *man_.Ugyfel());
        // With partner numbering on, the code set by InitPartnerRecord stands; otherwise the
        // record supplies it at 406.
        if (!PartnerNumberingOn())
            r.Copy(406, partner.kod, 6);
        r.Copy(204, partner.nev, 40);
        partner.irsz = uint16_t(r.I16(244));
        r.Copy(246, partner.varos, 30);
        r.Copy(276, partner.utca, 30);
        // The record holds 11 bytes and the field 15, so the rest is filled with blanks, the same
        // form the identifier key is searched with.
        std::memcpy(partner.lkod, r.Text(306, 11).leftJustified(15, ' ').constData(), 15);
        schema::UGYFEL_Record same{};
        // A code already on file means that partner is used, subject to the checks of TakePartner,
        // and nothing is inserted.
        if (ReadOn(man_.Ugyfel(), 0, QByteArray(partner.kod, 6), same))
            return TakePartner(same);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, partner.nev, 40);
        // Names may repeat, so the walk starts at the first partner of this name and goes on in
        // name order until the name changes. A namesake is taken only if postcode, town and street
        // agree too; two partners of one name in different streets stay separate.
        for (bool on = man_.Ugyfel()->btrv(ops::op::kGetEqual, &same, kNameKey, key); on;
             on = man_.Ugyfel()->btrv(ops::op::kGetNext, &same, kNameKey, key)) {
            if (std::memcmp(same.nev, partner.nev, 40) != 0)
                break;
            if (same.irsz == partner.irsz && std::memcmp(same.varos, partner.varos, 30) == 0
                && std::memcmp(same.utca, partner.utca, 30) == 0)
                return TakePartner(same);
        }
        ops::Insert(man_.Ugyfel(), partner);
        std::memcpy(header_.ugyf, partner.kod, 6);
        return true;
    }

    // The article of that identifier; the file has no key on it.
    bool ReadByIdentifier(const QByteArray& identifier, schema::CTORZS_Record& article)
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        // Reads the whole file in code order until a match, so the cost grows with the number of
        // articles. With duplicates the lowest code wins. The identifier must come padded to 15
        // bytes, because the full field is compared.
        for (bool on = man_.Ctorzs()->btrv(ops::op::kGetFirst, &article, 0, key); on;
             on = man_.Ctorzs()->btrv(ops::op::kGetNext, &article, 0, key))
            if (QByteArray(article.ikod, 15) == identifier)
                return true;
        return false;
    }

    bool FindOrCreateArticle(const TRecord& r, schema::CTORZS_Record& taken)
    {
        schema::CTORZS_Record found{};
        if (r.Filled(361) && ReadByIdentifier(r.Text(361, 11).leftJustified(15, ' '), found)) {
            if (found.stat == 0)
                return Refuse("rsErvenytelen=Érvénytelen", QByteArray(found.ckod, 8));
            schema::CTORZS_Record clash{};
            if (!r.Filled(412) || ReadOn(man_.Ctorzs(), 0, r.Text(412, 8), clash))
                return Refuse("rsNocikk=A cikk hiányzik a törzsből", r.Text(412, 8));
        }
        schema::CTORZS_Record article{};
        InitArticleRecord(article);
        if (r.Filled(321))
            r.Copy(321, article.cnev, 40);
        // The new code starts from the upper-cased beginning of the name: with prekod 3, "csavar"
        // gives "CSA" and five blanks, which NextArticleCode then receives. Upper-casing goes
        // through Unicode so that accented letters are raised too. The last argument of
        // leftJustified cuts a prefix longer than 8.
        const QByteArray prefix = ToCp1250(FromCp1250(QByteArray(article.cnev, 40)).toUpper()).left(Sysr().prekod);
        std::memcpy(article.ckod, prefix.leftJustified(8, ' ', true).constData(), 8);
        NextArticleCode(article.ckod, *man_.Ctorzs());
        // Only 0 and 1 are accepted; a larger value such as 7 becomes 0.
        article.kjel = r.Byte(376) > 1 ? 0 : r.Byte(376);
        article.afa = r.Byte(377);
        if (r.Filled(378)) {
            r.Copy(378, article.itj, 8);
            // With an itj code present, the looked-up VAT code replaces the one from offset 377.
            // The itj field has to be filled before the call, which receives the article.
            article.afa = uint8_t(GetArticleVatCode(article, *man_.Vamtar(), *man_.Ctorzs()));
        }
        if (!r.Text(386, 20).trimmed().isEmpty())
            r.Copy(386, article.vonalkod, 20);
        schema::CTORZS_Record same{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, article.cnev, 40);
        // An article of the same name is used in place of a new one, and the code generated above
        // is dropped. Only the first article under that name is examined; if it is inactive, the
        // voucher is refused.
        if (man_.Ctorzs()->btrv(ops::op::kGetEqual, &same, kNameKey, key)) {
            if (same.stat == 0)
                return Refuse("rsErvenytelen=Érvénytelen", QByteArray(same.ckod, 8));
            taken = same;
            return true;
        }
        ops::Insert(man_.Ctorzs(), article);
        taken = article;
        return true;
    }

    TTopMan& man_;
    THeader& header_;
    TVoucherSettings settings_;
};

} // namespace

bool BuildVoucherFromGandroz(const TGandroz& records, int& index, TItems& items, int& count, TTopMan& man,
                             THeader& header)
{
    if (index < 0 || size_t(index) >= records.size())
        return false;
    const TGandrozRecord& first = records[size_t(index)];
    const int year = PrgIni().YearText.toInt();
    // Byte 1 of the 4-byte dates at 39 and 35 is the year within the century, and both must be the
    // business year. Only the first record of the run is tested.
    if (first[40] != year || first[36] != year) {
        ++index;
        return false;
    }
    size_t end = size_t(index);
    // Stops at the first record with another key, so records of one voucher must stand next to
    // each other; a later block with the same key becomes a separate voucher.
    while (end < records.size() && SameVoucher(records[end], first))
        ++end;
    // Checked before anything is written, and index stays at the first record of the voucher.
    if (end - size_t(index) > size_t(kMaxItems)) {
        PrfStd().Alert(Tr(QStringLiteral("rsTooManyItems=Egy bizonylaton legfeljebb 255 tétel lehet")));
        return false;
    }
    try {
        // Opened before the builder runs, since Header and Row may insert partners and articles.
        // Each return without Commit gives those inserts up.
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return false;
        TBuilder builder(man, header);
        if (!builder.Header(TRecord(first)))
            return false;
        // Orders and delivery notes carry no VAT rows: their switch is
        // passed over rather than refusing the voucher.
        const bool vatRows = first[148] != 0 && !(header.btip >= kFirstOrderType && header.btip <= kLastNoteType);
        int rows = 0;
        // index moves only after a row succeeds, so on failure it points at the record that was
        // refused.
        for (; size_t(index) < end; ++index, ++rows)
            if (!builder.Row(TRecord(records[size_t(index)]), items[size_t(rows)]))
                return false;
        if (rows > 0 && vatRows) {
            const TVoucherSettings& settings = builder.Settings();
            // An unset vatDecimals function counts as 0 decimals. By now index stands past the
            // voucher and stays there even if the VAT rows or the commit fail.
            const int decimals = settings.vatDecimals ? settings.vatDecimals(settings.homedev) : 0;
            if (!GenerateImportVatRows(items, man.Mozgas(), man.Ctorzs(), man.Vamtar(), decimals, rows, header,
                                       man.Ugyfel(), settings))
                return false;
        }
        if (!transaction.Commit())
            return false;
        // Set after the commit, so the caller's count is unchanged by a failed build.
        count = rows;
        return true;
    } catch (const Exception& error) {
        // The transaction object was destroyed while the exception left the try block, so the
        // message appears after the transaction has ended.
        PrfStd().Alert(error.Message());
        return false;
    }
}

} // namespace vouchers
