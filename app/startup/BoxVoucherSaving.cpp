#include "app/startup/BoxVoucherSaving.h"

#include "app/stock/LocationSupport.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TPrgIni.h"
#include "engine/btrcall.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>
#include <memory>

namespace {

namespace op = engine::op;

template <size_t N>
void Blank(char (&field)[N])
{
    std::memset(field, ' ', N);
}

void DateHeader(vouchers::THeader& header, const PackedDate& date)
{
    const Date3 day{date.Year, date.Month, date.Day};
    std::memcpy(header.bdatum, &day, 3);
    for (uint8_t* field : {header.edatum, header.tdatum, header.kdatum}) {
        field[0] = date.Century;
        std::memcpy(field + 1, &day, 3);
    }
}

void FillLine(TTopMan& man, const stock::TBoxVoucherLine& line, const schema::MOZGAS_Record& movement,
              uint16_t code, vouchers::TSideLists& sides, vouchers::TItemImage& item)
{
    item = {};
    item.kod = code;
    std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
    std::memcpy(item.fk1, movement.fk1, 32);
    Blank(item.muszam);
    Blank(item.deviza);
    Blank(item.szoveg);
    item.arfolyam = 1.0;
    std::memcpy(item.ckod, line.article.constData(), 8);
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, line.article.constData(), 8);
    if (!man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key))
        throw EBorvikaException(stock::FillText(QStringLiteral("rsNotFoundCikk=Nem található cikk (Kód: %s)"),
                                                {QString::fromLatin1(line.article).trimmed()}));
    std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
    std::memcpy(item.me, article.mee, sizeof item.me);
    item.menny = float(line.quantity);
    item.tettip = ' ';
    std::memcpy(item.tdatum, &line.date, 3);
    const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sides);
    companion.Lists().box = line.box;
    item.sideList = companion.Handle();
}

QString Refused(const stock::TBoxVoucher& voucher)
{
    return stock::FillText(QStringLiteral("rsErrorRekkKiirUj=Hiba a %d-es típusú bizonylat rögzítése közben"),
                           {QString::number(voucher.type)});
}

} // namespace

QStringList SaveBoxVouchersBySave(TTopMan& man, std::vector<stock::TBoxVoucher>& boxVouchers)
{
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw EBorvikaException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    QStringList numbers;
    for (const stock::TBoxVoucher& voucher : boxVouchers) {
        vouchers::TTetelSave saver;
        // The vouchers are numbered whatever the user numbers by hand; a
        // prefix numbers only this saver's vouchers.
        saver.Settings.autoNumbering = true;
        saver.ShowMessages = false;
        if (!voucher.prefix.trimmed().isEmpty()) {
            saver.Settings.bizazonmod = true;
            saver.Settings.bizazon[voucher.type] = voucher.prefix.leftJustified(8, ' ', true);
        }
        saver.BindTables(&man);
        schema::MOZGAS_Record movement{};
        uint8_t key[255] = {};
        std::memcpy(key, &voucher.movement, 2);
        if (!man.Mozgas()->btrv(op::kGetEqual, &movement, 0, key))
            throw EBorvikaException(
                stock::FillText(QStringLiteral("rsNotFoundMozgas=Nem található mozgás-rekord (Kód: %d)"),
                                {QString::number(voucher.movement)}));
        vouchers::TSideLists sides;
        saver.SideLists = &sides;
        auto items = std::make_unique<vouchers::TItems>();
        vouchers::ClearItems(*items);
        for (size_t n = 0; n < voucher.lines.size(); ++n)
            FillLine(man, voucher.lines[n], movement, voucher.movement, sides, (*items)[n]);
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(saver.Settings, header, true);
        header.btip = voucher.type;
        header.stat = 1;
        header.muser = vouchers::UserByte(PrgIni().UserNumber);
        std::memcpy(header.ugyf, voucher.partner.constData(), 6);
        std::memcpy(header.kulso_rakt, voucher.warehouse.constData(), 6);
        if (voucher.dated)
            DateHeader(header, voucher.date);
        vouchers::AssignNextVoucherNumber(saver.Settings, man.Bizfej(), header);
        vouchers::THeader copy = header;
        int32_t position = 0;
        bool stopped = false;
        if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, *items, int(voucher.lines.size()), header))
            throw EBorvikaException(saver.LastMessage.isEmpty() ? Refused(voucher)
                                                                : Refused(voucher) + u'\n' + saver.LastMessage);
        numbers << QString::fromLatin1(header.bszam, 8).trimmed();
    }
    if (!transaction.Commit())
        throw EBorvikaException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
    return numbers;
}
