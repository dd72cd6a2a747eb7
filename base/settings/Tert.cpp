#include "base/settings/Tert.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/ll/TllIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/ParamReader.h"
#include "base/settings/SectionText.h"

#include <QFile>

using namespace param;

namespace {

const QString AdvanceSection = QStringLiteral("Előleg számlák");

// "1,2,x,4": the count and at most 19 numbers as bytes.
void ReadNumberList(const QString& key, std::array<std::uint8_t, 20>& list)
{
    const QString text = TextOf(key, 255);
    list.fill(0);
    if (text.isEmpty())
        return;
    int count = 0;
    for (const QString& part : text.split(u',')) {
        if (count == 19)
            break;
        list[++count] = std::uint8_t(part.trimmed().toInt());
    }
    list[0] = std::uint8_t(count);
}

QString KindKeyText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("előlegvevő");
    case 2: return QStringLiteral("előlegszal");
    case 7: return QStringLiteral("előlegpt");
    case 8: return QStringLiteral("előlegptsz");
    default: return QString();
    }
}

QList<std::uint16_t> WordsOf(const QList<QByteArray>& lines)
{
    QList<std::uint16_t> words;
    for (const QByteArray& line : lines)
        words << std::uint16_t(line.trimmed().toUInt());
    return words;
}

QByteArray Code8(const QByteArray& text)
{
    return text.left(8).leftJustified(8, ' ');
}

} // namespace

Tert::Tert() = default;
Tert::~Tert() = default;
Tert::Tert(Tert&&) noexcept = default;
Tert& Tert::operator=(Tert&&) noexcept = default;

void Tert::Load()
{
    const QString folder = PrgIni().DataDir;
    if (folder.isEmpty())
        return;
    {
        TLoadedTable table(folder, QStringLiteral("ERT"));
        const std::pair<const char16_t*, std::uint16_t*> codes[] = {
            {u"vevő", &vevo}, {u"vevődev", &vevodev}, {u"szálldev", &szalldev}, {u"szállító", &szallito},
            {u"kpvevő", &kpvevo}, {u"kpvevődev", &kpvevodev}, {u"kpszálldev", &kpszalldev},
            {u"kpszállító", &kpszallito}, {u"vevőbank", &vevobank}, {u"vevőrend", &vevorend},
            {u"vevőjovair", &vevojovair}, {u"szállrend", &szallrend}, {u"szállbank", &szallbank},
            {u"termkiad", &termkiad}, {u"termbevét", &termbevet}, {u"előlegkont", &elolegkont},
            {u"előleg3", &eloleg3}, {u"előleg7", &eloleg7}, {u"előleg4", &eloleg4}, {u"előleg8", &eloleg8},
            {u"előlegvevő", &elolegvevo}, {u"előlegpt", &elolegpt}, {u"előlegáfa", &elolegafa},
            {u"előlegnyit", &elolegnyit}, {u"előlegszal", &elolegszal}, {u"előlegptsz", &elolegptsz},
            {u"gongyelad", &gongyelad}, {u"gongyvesz", &gongyvesz}, {u"gongy12", &gongy12},
            {u"gongy13", &gongy13}, {u"gongynyit", &gongynyit}};
        for (const auto& [key, field] : codes)
            Read(QString::fromUtf16(key), *field);
        elolegbek1 = 10;
        Read(QStringLiteral("előlegbek1"), elolegbek1);
        elolegbek2 = 9999;
        Read(QStringLiteral("előlegbek2"), elolegbek2);
        ReadFixed(QStringLiteral("előleg"), eloleg, 3);
        ReadFixed(QStringLiteral("előlegazon"), elolegazon, 8);
        ReadFixed(QStringLiteral("előlegckod"), elolegckod, 8);
        Read(QStringLiteral("gongyszlev"), gongyszlev);
        Read(QStringLiteral("gongyszla"), gongyszla);
        Read(QStringLiteral("ügyfcsop"), ugyfcsop);
        Read(QStringLiteral("cikkcsop"), cikkcsop);
        diagtip = 1;
        Read(QStringLiteral("diagtip"), diagtip);
        Read(QStringLiteral("foglaltip"), foglaltip);
        szlevhitel = elabenetto = vevarszint = autonorma = false;
        Read(QStringLiteral("szlevhitel"), szlevhitel);
        Read(QStringLiteral("elabenetto"), elabenetto);
        Read(QStringLiteral("vevarszint"), vevarszint);
        Read(QStringLiteral("autonorma"), autonorma);
        Read(QStringLiteral("arellenor"), arellenor);
        Read(QStringLiteral("arstop"), arstop);
        kotar = -1;
        Read(QStringLiteral("kotar"), kotar);
        igenyszum = true;
        Read(QStringLiteral("igenyszum"), igenyszum);
        rendvtsdir.clear();
        ReadText(QStringLiteral("rendvtsdir"), rendvtsdir, 81);
        pgbizazon = Blanks(8);
        ReadFixed(QStringLiteral("pgbizazon"), pgbizazon, 8);
        ReadNumberList(QStringLiteral("termrendel"), termrendel);
        ReadNumberList(QStringLiteral("termagkiad"), termagkiad);

        lepcso_.clear();
        for (int n = 1;; ++n) {
            double value = 0;
            Read(QStringLiteral("lepcso%1").arg(n), value);
            if (value <= 0.01)
                break;
            lepcso_.append({n, value});
        }
    }

    const QList<QByteArray> ert = ParamFileLines(ParamFileName(folder, QStringLiteral("ERT")));
    TaxCurrencies.clear();
    for (const QByteArray& line : SectionLines(ert, "[TAX CURRENCY]", 999))
        TaxCurrencies << Code8(line);

    const QList<QByteArray> param = ParamFileLines(ParamFileName(folder, QStringLiteral("PARAM")));
    ReturnGoodsAccounts = WordsOf(SectionLines(param, "[VISZARUKONTIR]"));
    SalesAccounts = WordsOf(SectionLines(param, "[ERTEKESKONTIR]"));
    PurchaseAccounts = WordsOf(SectionLines(param, "[BESZEREZKONTIR]"));
    AdvanceItems.clear();
    for (const QByteArray& line : SectionLines(param, "[ELOLEGCIKK]"))
        AdvanceItems << Code8(line);
    for (const QByteArray& line : param)
        for (auto [name, field] : {std::pair{"impszolg12", &impszolg12}, std::pair{"impszolg25", &impszolg25}})
            if (line.startsWith(name)) {
                const qsizetype equals = line.indexOf('=');
                *field = std::uint16_t(equals < 0 ? 0 : line.mid(equals + 1, 4).trimmed().toUInt());
            }
}

double Tert::LepcsoValue(int step) const
{
    for (const auto& [number, value] : lepcso_)
        if (number == step)
            return value;
    return 0;
}

TllIni& Tert::AdvanceIni()
{
    if (!advanceIni_)
        advanceIni_ = std::make_unique<TllIni>(ParamFileName(PrgIni().DataDir, QStringLiteral("ERT")), true);
    return *advanceIni_;
}

bool Tert::IsAdvanceItem(int kind, const QByteArray& article, int movement)
{
    return AdvanceItems.contains(Code8(article)) || IsAdvanceMove(kind, movement);
}

bool Tert::IsAdvanceMove(int kind, int movement)
{
    const QList<QByteArray> currencies = ParamFileLines(PrgIni().ProgramDir + QStringLiteral("DEVIZA.DAT"));
    TllIni& ini = AdvanceIni();
    if (movement == 0)
        return false;
    QString stem;
    QString perCurrency;
    if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
        stem = QStringLiteral("előleg%1").arg(kind);
        perCurrency = stem;
    } else if (kind == 1 || kind == 2) {
        stem = KindKeyText(kind);
        perCurrency = QStringLiteral("előlsz%1").arg(kind);
    }
    if (!stem.isEmpty()) {
        if (ini.ReadInteger(AdvanceSection, stem, 0) == movement)
            return true;
        for (const QByteArray& currency : currencies)
            if (ini.ReadInteger(AdvanceSection, perCurrency + FromCp1250(currency).trimmed(), 0) == movement)
                return true;
    }
    return movement == elolegafa || movement == elolegbek1 || movement == elolegbek2 || movement == elolegnyit;
}

int Tert::AdvanceAccount(int kind, const QString& currency)
{
    TllIni& ini = AdvanceIni();
    if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
        const QString stem = QStringLiteral("előleg%1").arg(kind);
        const int code = ini.ReadInteger(AdvanceSection, stem + currency.trimmed(), 0);
        return code != 0 ? code : ini.ReadInteger(AdvanceSection, stem, 0);
    }
    if (!currency.trimmed().isEmpty())
        if (const int code = ini.ReadInteger(AdvanceSection, QStringLiteral("előlsz%1").arg(kind) + currency, 0))
            return code;
    const QString key = KindKeyText(kind);
    return key.isEmpty() ? 0 : ini.ReadInteger(AdvanceSection, key, 0);
}

bool Tert::IsPackagingMove(int movement) const
{
    return movement == gongyelad || movement == gongyvesz || movement == gongy12 || movement == gongy13
        || movement == gongynyit;
}

Tert& Ert()
{
    static Tert parameters;
    return parameters;
}
