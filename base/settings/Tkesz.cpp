/*
 * Fills one shared record from the KESZLET parameters of the data folder and answers lookups in
 * its lists. Load reads single keys into fields by type and width, then the fifty named entries,
 * the two numbered lists and a section of return locations that is read as ini text. The numbered
 * lists stay unset until a load reaches them, which is how the count methods tell "not loaded"
 * from "empty". Kesz hands out the shared record but does not load it.
 */
#include "base/settings/Tkesz.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/ll/TllIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/ParamReader.h"

using namespace param;

namespace {

const QString LocationSection = QStringLiteral("Jovairas helyretarolt raktarban");

// "[prefix=]number(name)": the number and the name of an entry.
void ReadNamedEntry(const QString& key, std::uint16_t& number, QString& name)
{
    // "x=12(Alma)" gives number 12 and name "Alma"; the text before the equals sign is dropped.
    const QString text = TextOf(key, 30);
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    // A name needs both brackets in order. Without the closing one the name is empty, yet the
    // number is still read up to the opening one.
    name = open >= 0 && close > open ? text.mid(open + 1, close - open - 1).left(20) : QString();
    const qsizetype equals = text.indexOf(u'=');
    // An equals sign inside the brackets belongs to the name: in "5(a=b)" it stands after the
    // bracket, so the number starts at position 0.
    const qsizetype from = equals >= 0 && (open < 0 || equals < open) ? equals + 1 : 0;
    const QString digits = (open >= 0 ? text.mid(from, open - from) : text.mid(from)).trimmed();
    // Blank digits and the value 8224 both count as no number and raise no error; the name found
    // above is kept.
    if (digits.isEmpty() || digits == QStringLiteral("8224")) {
        number = 0;
        return;
    }
    bool ok = false;
    number = std::uint16_t(digits.toInt(&ok));
    if (!ok)
        throw Exception(Tr("rsNotInteger='%1' nem érvényes egész szám").arg(digits));
}

// key1, key2, ... while the key exists; a value that is no number gives 0.
QVector<int> ReadNumberedList(const char* stem)
{
    QVector<int> list;
    for (int n = 1;; ++n) {
        // Keys are cut to 10 characters, so the seven-letter stem leaves room for three digits.
        const QString key = (QString::fromLatin1(stem) + QString::number(n)).left(10);
        std::int32_t value = 0;
        char probe[2] = {};
        // This one-byte read only asks whether the key exists. The first gap ends the list: with
        // keys 1, 2 and 4 present it holds two items.
        if (!ParamValue(key, probe, 'z', 1))
            break;
        ParamValue(key, &value, 'l', 4);
        list << value;
    }
    return list;
}

int ItemOf(const std::optional<QVector<int>>& list, int n)
{
    // n counts from 1: in a list of three, 3 gives the last item, while 0 and 4 give -1.
    if (!list || n < 1 || n > list->size())
        return -1;
    return list->at(n - 1);
}

} // namespace

void Tkesz::Load()
{
    // Without a data folder nothing is touched, so a record never loaded keeps its counts at -1.
    const QString folder = PrgIni().DataDir;
    if (folder.isEmpty())
        return;
    TLoadedTable table(folder, QStringLiteral("KESZLET"));
    // Some keys carry accented letters, hence the UTF-16 literals. Each row pairs a key with the
    // address of the field it fills.
    const std::pair<const char16_t*, std::uint16_t*> firstCodes[] = {
        {u"szlevliq", &szlevliq}, {u"nyitó", &nyito}, {u"karthiány", &karthiany},
        {u"karttöbl", &karttobl}, {u"záróhiány", &zarohiany}, {u"zárótöbl", &zarotobl}};
    for (const auto& [key, field] : firstCodes)
        Read(QString::fromUtf16(key), *field);
    ReadFixed(QStringLiteral("technügyf"), technugyf, 6);
    Read(QStringLiteral("leltárkód"), leltarkod);
    ReadFixed(QStringLiteral("prekód"), prekod, 10);
    const std::pair<const char16_t*, std::uint8_t*> assetKinds[] = {
        {u"beruházás", &beruhazas}, {u"aktíválás", &aktivalas}, {u"leírás", &leiras},
        {u"értbrutto", &ertbrutto}, {u"értécs", &ertecs}, {u"rendbrutto", &rendbrutto},
        {u"rendécs", &rendecs}, {u"selejt", &selejt}, {u"selejtécs", &selejtecs}, {u"tervfelecs", &tervfelecs}};
    for (const auto& [key, field] : assetKinds)
        Read(QString::fromUtf16(key), *field);
    // Runs from 1 to 50 so that the index equals the number in the key; slot 0 is never written.
    for (int n = 1; n <= 50; ++n)
        ReadNamedEntry(QStringLiteral("m%1").arg(n), mnum[n], mname[n]);
    Read(QStringLiteral("kartonjel"), kartonjel);
    ReadFixed(QStringLiteral("befkvszla"), befkvszla, 8);
    ReadFixed(QStringLiteral("kifkvszla"), kifkvszla, 8);
    Read(QStringLiteral("bizfill"), bizfill);
    ReadText(QStringLiteral("egyosszeg"), egyosszeg, 6);
    Read(QStringLiteral("elabear"), elabear);
    Read(QStringLiteral("elabemod"), elabemod);
    ReadFixed(QStringLiteral("elabegyujt"), elabegyujt, 8);
    Read(QStringLiteral("elabejov"), elabejov);
    Read(QStringLiteral("keszmin"), keszmin);
    Read(QStringLiteral("igénytip"), igenytip);

    const std::pair<const char*, std::uint16_t*> codes[] = {
        {"mkodbe", &mkodbe}, {"mkodki", &mkodki}, {"atmin12", &atmin12}, {"atmin13", &atmin13},
        {"atminertek", &atminertek}, {"osszerak", &osszerak}, {"szetszed", &szetszed},
        {"osszerakar", &osszerakar}, {"szetszedar", &szetszedar}, {"termtipus", &termtipus},
        {"mintipus", &mintipus}, {"nyitoid", &nyitoid}, {"karttobbid", &karttobbid},
        {"karthianid", &karthianid}, {"vlelmoz12", &vlelmoz12}, {"vlelmoz13", &vlelmoz13},
        {"vlelertek", &vlelertek}};
    for (const auto& [key, field] : codes)
        Read(QString::fromLatin1(key), *field);
    // The third value of a row is the width handed to ReadFixed.
    const std::tuple<const char*, QByteArray*, int> texts[] = {
        {"prestr12", &prestr12, 8}, {"prestr13", &prestr13, 8}, {"virtrakt", &virtrakt, 6},
        {"atminuzem", &atminuzem, 6}, {"atminpre12", &atminpre12, 8}, {"atminpre13", &atminpre13, 8},
        {"osszerakpr", &osszerakpr, 8}, {"szetszedpr", &szetszedpr, 8}, {"vlelpre12", &vlelpre12, 8},
        {"vlelpre13", &vlelpre13, 8}};
    for (const auto& [key, field, width] : texts)
        ReadFixed(QString::fromLatin1(key), *field, width);
    Read(QStringLiteral("keszidegen"), keszidegen);
    Read(QStringLiteral("onlinekltg"), onlinekltg);
    Read(QStringLiteral("kltgmszam"), kltgmszam);

    // The assignment gives the optional a value even when no key exists, so the count becomes 0
    // instead of -1.
    ktgmozg_ = ReadNumberedList("ktgmozg");
    // The entries are appended below, so a second load would double them without this.
    ReturnLocations.clear();
    const TllIni ini(ParamFileName(folder, QStringLiteral("KESZLET")), true);
    QStringList lines;
    if (ini.ReadSection(LocationSection, lines))
        for (const QString& line : lines) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0)
                continue;
            // Conversion comes before cutting, so 6 and 12 count code page bytes. "KOZP=A1" is
            // stored as KOZP with two blanks and A1 with ten.
            ReturnLocations.append({ToCp1250(line.left(equals)).left(6).leftJustified(6, ' '),
                                    ToCp1250(line.mid(equals + 1)).left(12).leftJustified(12, ' ')});
        }
    // Read last: an exception raised earlier in the load leaves this list as it was.
    relabe_ = ReadNumberedList("relabe");
}

int Tkesz::KtgmozgCount() const { return ktgmozg_ ? int(ktgmozg_->size()) : -1; }
int Tkesz::RelabeCount() const { return relabe_ ? int(relabe_->size()) : -1; }
int Tkesz::KtgmozgItem(int n) const { return ItemOf(ktgmozg_, n); }
int Tkesz::RelabeItem(int n) const { return ItemOf(relabe_, n); }

QByteArray Tkesz::ReturnLocation(const QByteArray& warehouse) const
{
    // Stored codes are exactly 6 bytes, so the argument must come blank-padded; a bare "KOZP"
    // matches no entry.
    const QByteArray code = warehouse.left(6);
    for (const TReturnLocation& entry : ReturnLocations)
        if (entry.Warehouse == code)
            return entry.Location;
    return QByteArray(12, ' ');
}

Tkesz& Kesz()
{
    // Built on the first call and shared by all callers; its fields stay at their defaults until
    // Load is called on it.
    static Tkesz parameters;
    return parameters;
}
