/*
 * Loads the sales and purchase parameters and decides which movements and articles count as
 * advances or packaging. Load takes the keyed values of ERT through a loaded table, then reads ERT
 * again as lines for its list sections, and last the lists of PARAM. The advance checks combine
 * those fields with codes looked up later in a separate TllIni on ERT, one key per currency of
 * DEVIZA.DAT. These codes are cached by voucher kind and dropped when the data or program folder
 * changes, not by Load. Load has to run before the checks, since they also compare with its
 * fields.
 */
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
    // "1,2,x,4" becomes 4, 1, 2, 0, 4: a part that is no number is stored as 0 and keeps its
    // place. The list is zeroed before the empty test, so an empty value leaves a count of 0.
    const QString text = TextOf(key, 255);
    list.fill(0);
    if (text.isEmpty())
        return;
    int count = 0;
    for (const QString& part : text.split(u',')) {
        // The count takes element 0, so 19 numbers fill the array exactly; one more would write
        // past its end.
        if (count == 19)
            break;
        list[++count] = std::uint8_t(part.trimmed().toInt());
    }
    list[0] = std::uint8_t(count);
}

QString KindKeyText(int kind)
{
    // The empty text of an unlisted kind tells AdvanceAccount and AdvanceMoves that there is no
    // general key to read.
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
    // A line that is no number becomes 0 rather than being dropped, so the result has as many
    // entries as there are lines.
    QList<std::uint16_t> words;
    for (const QByteArray& line : lines)
        words << std::uint16_t(line.trimmed().toUInt());
    return words;
}

QByteArray TertFixed(const QByteArray& text, int width)
{
    // leftJustified only pads and would leave a longer text uncut, hence left first: at width 3
    // "AB" becomes "AB " and "ABCD" becomes "ABC".
    return text.left(width).leftJustified(width, ' ');
}

QByteArray Code8(const QByteArray& text)
{
    // Stored and searched article codes both pass through here; IsAdvanceItem compares whole byte
    // strings, so "A1" would not match "A1" padded to 8.
    return TertFixed(text, 8);
}

constexpr int MaxFormulaRows = 39;

// Fifteen numbers separated by ","; the fifteenth is the whole rest.
std::array<std::uint16_t, 15> FifteenWords(const QByteArray& text)
{
    // Missing numbers stay 0, and so does a part that does not parse, without shifting the ones
    // after it. With sixteen parts the last word is read from text such as "15,16", which is no
    // number and gives 0.
    std::array<std::uint16_t, 15> words{};
    const QList<QByteArray> parts = text.split(',');
    for (qsizetype i = 0; i < parts.size() && i < 14; ++i)
        words[std::size_t(i)] = std::uint16_t(parts[i].trimmed().toUInt());
    if (parts.size() > 14)
        words[14] = std::uint16_t(parts.mid(14).join(',').trimmed().toUInt());
    return words;
}

// "CC1 CC2 n1,n2,...": codes in characters 1-3 and 5-7, numbers from 9.
Tert::TFormulaRow FormulaRow(const QByteArray& line)
{
    // "AB1 CD2 5,6" gives "AB1", "CD2" and 5, 6 followed by thirteen zeros. mid returns an empty
    // text past the end, so a short line yields blank codes and zeros.
    return {TertFixed(line.mid(0, 3), 3), TertFixed(line.mid(4, 3), 3), FifteenWords(line.mid(8))};
}

// "text/cod=n1,n2,...".
Tert::TFormulaRow AmountFormulaRow(const QByteArray& line)
{
    // In "NETTO/AFA=3,4" the slash is at 5 and the equals sign at 9, so the second text is the 3
    // characters from 6. The equals sign is searched after the slash, so one inside the first text
    // is not taken for the separator. Without it all fifteen words are 0.
    const qsizetype slash = line.indexOf('/');
    const qsizetype equals = line.indexOf('=', slash + 1);
    const QByteArray first = slash < 0 ? line : line.left(slash);
    const QByteArray second = slash < 0 ? QByteArray() : line.mid(slash + 1, equals < 0 ? -1 : equals - slash - 1);
    return {TertFixed(first, 8), TertFixed(second, 3), equals < 0 ? std::array<std::uint16_t, 15>{} : FifteenWords(line.mid(equals + 1))};
}

QString Between(const QString& text, QChar open, QChar close)
{
    // A missing opening character gives an empty text; a missing closing one takes everything to
    // the end.
    const qsizetype from = text.indexOf(open);
    if (from < 0)
        return QString();
    const qsizetype to = text.indexOf(close, from + 1);
    return text.mid(from + 1, to < 0 ? -1 : to - from - 1);
}

// "caption(value)[code]{text}".
Tert::TEngBtn EngBtn(const QString& value)
{
    Tert::TEngBtn button;
    button.Caption = value.left(value.indexOf(u'('));
    button.Value = float(Between(value, u'(', u')').trimmed().replace(u',', u'.').toDouble());
    button.Code = TertFixed(ToCp1250(Between(value, u'[', u']')), 3);
    button.Text = Between(value, u'{', u'}');
    return button;
}

} // namespace

// These are defaulted here because the header only forward-declares TllIni, and unique_ptr needs
// the complete type to delete it. Moved into the header, they would not compile in files without
// TllIni.h.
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
        // The reads below name no table and are made while this one is alive; the enclosing block
        // ends its life before the files are read as lines.
        TLoadedTable table(folder, QStringLiteral("ERT"));
        // Pairs each key, accents included, with the field it fills. A new code needs an entry
        // here as well as its member. The array holds pointers of one type, so switches and single
        // bytes have tables of their own further down.
        const std::pair<const char16_t*, std::uint16_t*> codes[] = {
            {u"vevő", &vevo}, {u"vevődev", &vevodev}, {u"szálldev", &szalldev}, {u"szállító", &szallito},
            {u"kpvevő", &kpvevo}, {u"kpvevődev", &kpvevodev}, {u"kpszálldev", &kpszalldev},
            {u"kpszállító", &kpszallito}, {u"kpkiegy", &kpkiegy}, {u"kpkiegysz", &kpkiegysz}, {u"vevőbank", &vevobank}, {u"vevőrend", &vevorend},
            {u"vevőjovair", &vevojovair}, {u"szállrend", &szallrend}, {u"szállbank", &szallbank},
            {u"termkiad", &termkiad}, {u"termbevét", &termbevet}, {u"bizertret", &bizertret}, {u"bizertmoz", &bizertmoz}, {u"előlegkont", &elolegkont},
            {u"előleg3", &eloleg3}, {u"előleg7", &eloleg7}, {u"előleg4", &eloleg4}, {u"előleg8", &eloleg8},
            {u"előlegvevő", &elolegvevo}, {u"előlegpt", &elolegpt}, {u"előlegáfa", &elolegafa},
            {u"előlegnyit", &elolegnyit}, {u"előlegszal", &elolegszal}, {u"előlegptsz", &elolegptsz},
            {u"gongyelad", &gongyelad}, {u"gongyvesz", &gongyvesz}, {u"gongy12", &gongy12},
            {u"gongy13", &gongy13}, {u"gongynyit", &gongynyit}, {u"kiszállító", &kiszallito},
            {u"beszállító", &beszallito}, {u"tervezes", &tervezes}, {u"szlevlikv", &szlevlikv}, {u"szállszla1", &szallszla1},
            {u"szállszla2", &szallszla2}, {u"szállszla7", &szallszla7}, {u"szállszla8", &szallszla8},
            {u"szálljov1", &szalljov1}, {u"szálljov2", &szalljov2}, {u"szálljov7", &szalljov7},
            {u"szálljov8", &szalljov8}, {u"szállszld1", &szallszld1}, {u"szállszld2", &szallszld2},
            {u"szállszld7", &szallszld7}, {u"szállszld8", &szallszld8}};
        for (const auto& [key, field] : codes)
            Read(QString::fromUtf16(key), *field);
        // Defaults are assigned before the read, since afterwards they would overwrite the file's
        // value. This also resets the field when Load runs again. The two defaults here matter to
        // IsAdvanceMove, which takes both codes as advance movements.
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
        Read(QStringLiteral("tkontirgy"), tkontirgy);
        Read(QStringLiteral("pkontirgy"), pkontirgy);
        Read(QStringLiteral("mkontirgy"), mkontirgy);
        Read(QStringLiteral("netbevugyf"), netbevugyf);
        Read(QStringLiteral("netbevcikk"), netbevcikk);
        // Preset to blanks at full width, the form that fixed-width codes have, instead of the
        // empty byte array of a new object.
        netbevsum = netbevszla = Blanks(8);
        ReadFixed(QStringLiteral("netbevsum"), netbevsum, 8);
        ReadFixed(QStringLiteral("netbevszla"), netbevszla, 8);
        szlevhitel = elabenetto = vevarszint = autonorma = false;
        Read(QStringLiteral("szlevhitel"), szlevhitel);
        Read(QStringLiteral("elabenetto"), elabenetto);
        Read(QStringLiteral("vevarszint"), vevarszint);
        Read(QStringLiteral("autonorma"), autonorma);
        Read(QStringLiteral("arellenor"), arellenor);
        Read(QStringLiteral("arstop"), arstop);
        Read(QStringLiteral("arelindex"), arelindex);
        engszam = bizengszam = Blanks(3);
        ReadFixed(QStringLiteral("engszam"), engszam, 3);
        ReadFixed(QStringLiteral("bizengszam"), bizengszam, 3);
        Read(QStringLiteral("engcsop"), engcsop);
        jovedeki = Blanks(3);
        ReadFixed(QStringLiteral("jovedeki"), jovedeki, 3);
        Read(QStringLiteral("szerzcsop"), szerzcsop);
        // Load starts from -1, while a Tert that was never loaded holds 0.
        kotar = -1;
        Read(QStringLiteral("kotar"), kotar);
        kiskercsop = Blanks(6);
        ReadFixed(QStringLiteral("kiskercsop"), kiskercsop, 6);
        alaparas = Blanks(8);
        ReadFixed(QStringLiteral("alapáras"), alaparas, 8);
        cikksumkod = Blanks(8);
        ReadFixed(QStringLiteral("cikksumkod"), cikksumkod, 8);
        arlepcso = Blanks(3);
        ReadFixed(QStringLiteral("arlepcso"), arlepcso, 3);
        Read(QStringLiteral("vamgyujto"), vamgyujto);
        Read(QStringLiteral("profit"), profit);
        // On unless the file says otherwise, although the member starts as false.
        igenyszum = true;
        Read(QStringLiteral("igenyszum"), igenyszum);
        rendvtsdir.clear();
        ReadText(QStringLiteral("rendvtsdir"), rendvtsdir, 81);
        arbevetel.clear();
        alvallalk.clear();
        ReadText(QStringLiteral("arbevetel"), arbevetel, 9);
        ReadText(QStringLiteral("alvallalk"), alvallalk, 9);
        pgbizazon = Blanks(8);
        ReadFixed(QStringLiteral("pgbizazon"), pgbizazon, 8);
        bizberakt = Blanks(6);
        ReadFixed(QStringLiteral("bizberakt"), bizberakt, 6);
        const std::pair<const char16_t*, bool*> switches[] = {
            {u"rendérték", &rendertek}, {u"rendteljes", &rendteljes}, {u"rendelstep", &rendelstep},
            {u"rendtelj", &rendtelj}, {u"renteljtip", &renteljtip}, {u"rendstat", &rendstat},
            {u"rendenged", &rendenged}, {u"berendtelj", &berendtelj}, {u"szállfizh", &szallfizh},
            {u"szálltelj", &szalltelj}, {u"szállkészl", &szallkeszl}, {u"tételössz", &tetelossz},
            {u"tételexist", &tetelexist}, {u"szllikvdev", &szllikvdev}, {u"szlevdat", &szlevdat},
            {u"szlevnetto", &szlevnetto}, {u"termresz", &termresz}, {u"mozgásnem", &mozgasnem},
            {u"árkat", &arkat}, {u"egymuszam", &egymuszam}, {u"anartolt", &anartolt}, {u"k64", &k64},
            {u"foglalall", &foglalall}};
        for (const auto& [key, field] : switches)
            Read(QString::fromUtf16(key), *field);
        Read(QStringLiteral("bevcharge"), bevcharge);
        Read(QStringLiteral("fullcharge"), fullcharge);
        Read(QStringLiteral("tetjel"), tetjel);
        const std::pair<const char16_t*, std::uint8_t*> bytes[] = {
            {u"rendeltran", &rendeltran}, {u"nemrendel", &nemrendel}, {u"rendeltdat", &rendeltdat},
            {u"rendelvisz", &rendelvisz}, {u"rendelvdat", &rendelvdat}, {u"keszaruar", &keszaruar},
            {u"pgport", &pgport}, {u"pgtipus", &pgtipus}, {u"pggyujto0", &pggyujto0},
            {u"pggyujto15", &pggyujto15}, {u"pggyujto20", &pggyujto20}, {u"turavezjel", &turavezjel}};
        for (const auto& [key, field] : bytes)
            Read(QString::fromUtf16(key), *field);
        ReadFixed(QStringLiteral("rendelkarb"), rendelkarb, 40);
        ReadFixed(QStringLiteral("rendeluj"), rendeluj, 1);
        ReadFixed(QStringLiteral("teteltorol"), teteltorol, 8);
        ReadFixed(QStringLiteral("kesznorma"), kesznorma, 8);
        ReadFixed(QStringLiteral("unazonosit"), unazonosit, 3);
        ReadFixed(QStringLiteral("unszazon"), unszazon, 3);
        ReadFixed(QStringLiteral("unpg"), unpg, 3);
        ReadFixed(QStringLiteral("normauzem"), normauzem, 6);
        ReadText(QStringLiteral("tetmanpar"), tetmanpar, 13);
        ReadText(QStringLiteral("parmanpar"), parmanpar, 13);
        ReadNumberList(QStringLiteral("termrendel"), termrendel);
        ReadNumberList(QStringLiteral("termagkiad"), termagkiad);

        // Steps must be numbered from 1 without gaps: with lepcso1, lepcso2 and lepcso4 set, the
        // list ends after 2. A step of 0.01 or less, negative ones included, ends it too. value is
        // declared inside the loop so that every turn starts from 0; carried over, an old value
        // could keep the loop running past the last key.
        lepcso_.clear();
        for (int n = 1;; ++n) {
            double value = 0;
            Read(QStringLiteral("lepcso%1").arg(n), value);
            if (value <= 0.01)
                break;
            lepcso_.append({n, value});
        }

        // Numbered like the steps above: the first empty key ends the list, and later buttons are
        // not read.
        engbtn.clear();
        for (int n = 1;; ++n) {
            const QString value = TextOf(QStringLiteral("engbtn%1").arg(n), 255);
            if (value.isEmpty())
                break;
            engbtn << EngBtn(value);
        }
    }

    // The sections below are lists of lines, not single keys, so the file is read a second time as
    // text. Each list is cleared before it is filled, otherwise a second Load would double its
    // rows.
    const QList<QByteArray> ert = ParamFileLines(ParamFileName(folder, QStringLiteral("ERT")));
    TaxCurrencies.clear();
    for (const QByteArray& line : SectionLines(ert, "[TAX CURRENCY]", 999))
        TaxCurrencies << Code8(line);
    Formulas.clear();
    for (const QByteArray& line : SectionLines(ert, "[FORMULA]", MaxFormulaRows))
        Formulas << FormulaRow(line);
    AmountFormulas.clear();
    for (const QByteArray& line : SectionLines(ert, "[AMOUNTFORMULA]", MaxFormulaRows))
        AmountFormulas << AmountFormulaRow(line);

    const QList<QByteArray> param = ParamFileLines(ParamFileName(folder, QStringLiteral("PARAM")));
    // WordsOf returns a new list, so these three need no clearing.
    ReturnGoodsAccounts = WordsOf(SectionLines(param, "[VISZARUKONTIR]"));
    SalesAccounts = WordsOf(SectionLines(param, "[ERTEKESKONTIR]"));
    PurchaseAccounts = WordsOf(SectionLines(param, "[BESZEREZKONTIR]"));
    AdvanceItems.clear();
    for (const QByteArray& line : SectionLines(param, "[ELOLEGCIKK]"))
        AdvanceItems << Code8(line);
    // Looks through all lines of PARAM, whatever section they stand in; if a key occurs twice, the
    // later line wins. The name must start the line in exactly this case. Without such a line the
    // field keeps its value.
    for (const QByteArray& line : param)
        for (auto [name, field] : {std::pair{"impszolg12", &impszolg12}, std::pair{"impszolg25", &impszolg25}})
            if (line.startsWith(name)) {
                // At most four characters after the equals sign count: "impszolg12=0042 x" gives
                // 42. A line with no equals sign sets 0.
                const qsizetype equals = line.indexOf('=');
                *field = std::uint16_t(equals < 0 ? 0 : line.mid(equals + 1, 4).trimmed().toUInt());
            }
}

double Tert::LepcsoValue(int step) const
{
    // Stored steps are all above 0.01, so a result of 0 means that the step is not in the list.
    for (const auto& [number, value] : lepcso_)
        if (number == step)
            return value;
    return 0;
}

// Both are read once per folder: the row checks ask them for every row.
TllIni& Tert::AdvanceIni()
{
    const QString& folder = PrgIni().DataDir;
    // The null test is needed besides the folder test: on the first call an empty DataDir would
    // equal the still empty advanceIniFolder_. Replacing the object destroys the old one, so a
    // returned reference must not be kept across a folder change.
    if (!advanceIni_ || folder != advanceIniFolder_) {
        advanceIni_ = std::make_unique<TllIni>(ParamFileName(folder, QStringLiteral("ERT")), true);
        advanceIniFolder_ = folder;
        advanceMoves_.clear();
    }
    return *advanceIni_;
}

const QList<QByteArray>& Tert::Currencies()
{
    const QString& folder = PrgIni().ProgramDir;
    // The folder name is joined without a separator and so has to end with one. It is stored only
    // after the read, so if reading throws, the next call tries again. The cached moves go too,
    // because their keys are built from these currencies.
    if (folder != currenciesFolder_) {
        currencies_ = ParamFileLines(folder + QStringLiteral("DEVIZA.DAT"));
        currenciesFolder_ = folder;
        advanceMoves_.clear();
    }
    return currencies_;
}

bool Tert::IsAdvanceItem(int kind, const QByteArray& article, int movement)
{
    // A listed article is an advance whatever its movement, even 0, and in that case no file is
    // opened.
    return AdvanceItems.contains(Code8(article)) || IsAdvanceMove(kind, movement);
}

bool Tert::IsAdvanceMove(int kind, int movement)
{
    // Codes that are not set are 0, so without this test movement 0 would match an unset elolegafa
    // or elolegnyit.
    if (movement == 0)
        return false;
    return AdvanceMoves(kind).contains(movement)
        || movement == elolegafa || movement == elolegbek1 || movement == elolegbek2 || movement == elolegnyit;
}

const QSet<int>& Tert::AdvanceMoves(int kind)
{
    // Both calls must come before the cache lookup, because they empty advanceMoves_ when a folder
    // has changed; looked up first, the codes of the previous folder would be returned.
    TllIni& ini = AdvanceIni();
    const QList<QByteArray>& currencies = Currencies();
    const auto found = advanceMoves_.find(kind);
    if (found != advanceMoves_.end())
        return found->second;
    // Creates the entry even for a kind without keys, whose empty set is then found in the cache.
    // std::map does not move its elements, so the reference stays valid while the codes are
    // inserted.
    QSet<int>& codes = advanceMoves_[kind];
    QString stem;
    QString perCurrency;
    // Kind 3 reads "előleg3" and, for EUR, "előleg3EUR". Kinds 1 and 2 have different stems for
    // the two: kind 1 reads "előlegvevő" and "előlsz1EUR".
    if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
        stem = QStringLiteral("előleg%1").arg(kind);
        perCurrency = stem;
    } else if (kind == 1 || kind == 2) {
        stem = KindKeyText(kind);
        perCurrency = QStringLiteral("előlsz%1").arg(kind);
    }
    if (!stem.isEmpty()) {
        codes.insert(ini.ReadInteger(AdvanceSection, stem, 0));
        for (const QByteArray& currency : currencies)
            codes.insert(ini.ReadInteger(AdvanceSection, perCurrency + FromCp1250(currency).trimmed(), 0));
    }
    // Missing keys were read as 0, which is not a movement code.
    codes.remove(0);
    return codes;
}

int Tert::AdvanceAccount(int kind, const QString& currency)
{
    // Reads the keys directly, without the cache of AdvanceMoves, since it needs the code of one
    // currency and not the whole set.
    TllIni& ini = AdvanceIni();
    if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
        const QString stem = QStringLiteral("előleg%1").arg(kind);
        // The currency's own key comes first and the general one is the fallback: kind 7 with EUR
        // tries "előleg7EUR", then "előleg7". With an empty currency both are the same key.
        const int code = ini.ReadInteger(AdvanceSection, stem + currency.trimmed(), 0);
        return code != 0 ? code : ini.ReadInteger(AdvanceSection, stem, 0);
    }
    // The currency key is tried for whatever kind arrives here, also one that KindKeyText does not
    // know; such a kind gets 0 only if this key gives nothing.
    if (!currency.trimmed().isEmpty())
        if (const int code = ini.ReadInteger(AdvanceSection, QStringLiteral("előlsz%1").arg(kind) + currency, 0))
            return code;
    const QString key = KindKeyText(kind);
    return key.isEmpty() ? 0 : ini.ReadInteger(AdvanceSection, key, 0);
}

bool Tert::IsPackagingMove(int movement) const
{
    // Compares only with fields that Load filled and opens no file, so it can be const, unlike the
    // advance checks, which may refill the caches.
    return movement == gongyelad || movement == gongyvesz || movement == gongy12 || movement == gongy13
        || movement == gongynyit;
}

Tert& Ert()
{
    // Made on the first call with the members' initial values; Load is not called here. The caches
    // belong to this object and live until the program ends.
    static Tert parameters;
    return parameters;
}
