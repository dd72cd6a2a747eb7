/*
 * Turns stored bills of materials into rows of text and back, with the column list deciding which
 * cells exist. Rows builds on ItemRows, which starts each line from NewRow and fills it by field
 * name through Set and SetNumber. CellEdited works on one such row after an edit, and SaveRows
 * parses the texts into the values SaveBom writes. The texts are the only state between these
 * calls, so a field without a column drops out and Get yields an empty text for it.
 */
#include "app/production/bom/BomGridRows.h"

#include "app/production/bom/TAnyagnormaTetelek.h"
#include "app/records/term/BomWalk.h"
#include "app/records/term/TTerm.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"

#include <QIcon>
#include <QList>

#include <algorithm>
#include <cstring>

namespace bom {
namespace {

// The key is copied into a zeroed buffer because a Btrieve call can write to its key buffer;
// keyLength must not exceed 255. DataLen is set before the call since the engine replaces it with
// the length it returned. After false the record must not be used.
template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 0, buffer);
}

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QString MissingArticle(const char* code)
{
    return QStringLiteral("Nem található cikk (%1)").arg(Text(code, 8));
}

// A norma of 3 with an oszto of 4 counts as 0.75. A stored divisor of 0 leaves the norm as it is
// instead of dividing by zero.
double Quantity(double norma, int divisor) { return divisor > 0 ? norma / divisor : norma; }

} // namespace

// man, term and columns are kept as references and must outlive this object. A row is as wide as
// the column list was when the row was made, so rows built before a change of the list no longer
// fit it.
TBomGridRows::TBomGridRows(TTopMan& man, TTerm& term, const TAnyagnormaTetelek& columns, int priceKind)
    : man_(man), term_(term), columns_(columns), priceKind_(priceKind)
{
    QList<QIcon> images;
    std::vector<TTableIcon> names;
    term_.LoadTableIcons(images, &names, 0);
    for (const auto& container : names)
        containers_.emplace_back(container.Id, container.Name);
}

QString TBomGridRows::Fixed(double value, int decimals) const { return TPrfStdNumbers::FloatToFixed(value, decimals); }

QString TBomGridRows::ContainerName(int number) const
{
    for (const auto& [id, name] : containers_)
        if (id == number)
            return name;
    return QString();
}

// Blank text and an unknown name both give 0. Of two containers with the same name the first one
// loaded is returned.
int TBomGridRows::ContainerNumber(const QString& name) const
{
    for (const auto& [id, container] : containers_)
        if (!name.trimmed().isEmpty() && container == name.trimmed())
            return id;
    return 0;
}

// Kind 3 reads ar[2]. A special price record that exists is used even if the chosen price in it is
// 0; only a missing record or a kind outside 1..8 falls back to the price in CTORZS. An unknown
// article gives 0 and raises nothing.
double TBomGridRows::RowPrice(const char* article)
{
    schema::SPECAR_Record prices;
    if (priceKind_ >= 1 && priceKind_ <= 8 && ReadEqual(man_.Specar(), article, 8, prices))
        return prices.ar[priceKind_ - 1];
    schema::CTORZS_Record record;
    return ReadEqual(man_.Ctorzs(), article, 8, record) ? record.ar : 0;
}

double TBomGridRows::Number(const QString& text) const
{
    return TPrfStdNumbers::StrToNum(text.trimmed());
}

void TBomGridRows::Set(QStringList& row, const QString& field, const QString& text) const
{
    // Every column of the field shows the value; only number 1 is read back.
    for (int n = 0; n < columns_.Count(); ++n)
        if (columns_.GetItem(n).Field == field && field != u"term")
            row[n] = text;
}

// Unlike Set this also fills the term columns, which is how NewRow zeroes every characteristic at
// once. Each column formats the value with its own number of decimals.
void TBomGridRows::SetNumber(QStringList& row, const QString& field, double value) const
{
    for (int n = 0; n < columns_.Count(); ++n)
        if (columns_.GetItem(n).Field == field)
            row[n] = Fixed(value, columns_.GetItem(n).Decimals);
}

QString TBomGridRows::Get(const QStringList& row, const QString& field) const
{
    const int position = columns_.IndexOf(field, 1);
    return position < 0 ? QString() : row[position];
}

// The empty texts come first because Set and SetNumber write by index into a row of full width.
// With norma and oszto both 1, the value of a new row equals its price.
QStringList TBomGridRows::NewRow()
{
    QStringList row;
    for (int n = 0; n < columns_.Count(); ++n)
        row << QString();
    Set(row, QStringLiteral("varia"), QStringLiteral("0"));
    Set(row, QStringLiteral("oszto"), QStringLiteral("1"));
    SetNumber(row, QStringLiteral("norma"), 1);
    SetNumber(row, QStringLiteral("ertek"), 0);
    SetNumber(row, QStringLiteral("ar"), 0);
    SetNumber(row, QStringLiteral("term"), 0);
    Set(row, QStringLiteral("indexa"), ContainerName(1));
    Set(row, QStringLiteral("indexr"), ContainerName(1));
    return row;
}

std::vector<QStringList> TBomGridRows::ItemRows(const QByteArray& key)
{
    std::vector<QStringList> rows;
    TBomWalk walk(man_.Strfej(), man_.Strtet());
    schema::STRFEJ_Record header;
    if (!walk.ReadHeader(key, header))
        return rows;
    for (const auto& line : walk.Lines(header)) {
        schema::CTORZS_Record article;
        if (!ReadEqual(man_.Ctorzs(), line.kod, 8, article))
            throw EBorvikaException(MissingArticle(line.kod));
        schema::STRFEJ_Record sub;
        // This flag decides three things below: the name gets the sub-assembly's own name in
        // brackets, the characteristics are multiplied by its totals, and the unit price becomes
        // its structure cost.
        const bool assembled = walk.SubAssembly(line, sub);
        QStringList row = NewRow();
        Set(row, QStringLiteral("kod"), Text(line.kod, 8));
        Set(row, QStringLiteral("varia"), QString::number(line.varia));
        const QString name = Text(article.cnev, 40);
        Set(row, QStringLiteral("nev"), assembled ? QStringLiteral("%1 [%2]").arg(name, Text(sub.nev, 20)) : name);
        SetNumber(row, QStringLiteral("norma"), line.norma);
        SetNumber(row, QStringLiteral("ar"), line.ar);
        Set(row, QStringLiteral("mee"), Text(article.mee, 2));
        Set(row, QStringLiteral("oszto"), QString::number(line.oszto));
        Set(row, QStringLiteral("indexa"), ContainerName(line.indexa));
        Set(row, QStringLiteral("indexr"), ContainerName(line.indexr));
        for (int n = 0; n < columns_.Count(); ++n) {
            const auto& column = columns_.GetItem(n);
            if (column.Field != u"term")
                continue;
            // Characteristic 1 is stored in the line itself. The others are in STRTER under the
            // line's ten key bytes followed by the four-byte number, the same 14 bytes WriteValue
            // searches with. A value that is not stored counts as 0.
            double value = line.term1;
            if (column.Number != 1) {
                uint8_t valueKey[14];
                std::memcpy(valueKey, line.fkod, 10);
                const int32_t number = column.Number;
                std::memcpy(valueKey + 10, &number, 4);
                schema::STRTER_Record stored;
                value = ReadEqual(man_.Strter(), valueKey, 14, stored) ? stored.jertek : 0;
            }
            // For a sub-assembly the line's value is a factor on the total of the structure below
            // it: 2 on the line and a total of 5 show 10.
            if (assembled)
                value *= term_.StructureTotal(man_.Strfej(), man_.Strtet(), -1, column.Number, sub, man_.Specar(),
                                              man_.Ctorzs(), man_.Strter());
            row[n] = Fixed(value, column.Decimals);
        }
        // The row value counts norma / oszto of the item, a sub-assembly too.
        const double unit = assembled ? term_.StructureCost(man_.Strfej(), man_.Strtet(), uint8_t(priceKind_), sub,
                                                            man_.Specar())
                                      : RowPrice(line.kod);
        // The unit price is the current one from RowPrice or the structure cost, not the line's
        // stored ar, which only fills the ar column. A unit price of 100 with norma 3 and oszto 4
        // gives 75.
        SetNumber(row, QStringLiteral("ertek"), unit * Quantity(line.norma, line.oszto));
        rows.push_back(row);
    }
    return rows;
}

std::vector<QStringList> TBomGridRows::Rows(const QByteArray& key, int& itemRows)
{
    std::vector<QStringList> rows = ItemRows(key);
    // The default row keeps itemRows at 1 or more, and the total rows start at that index.
    if (rows.empty())
        rows.push_back(NewRow());
    itemRows = int(rows.size());
    schema::STRFEJ_Record header;
    const bool exists = TBomWalk(man_.Strfej(), man_.Strtet()).ReadHeader(key, header);
    // The first total row fills ertek and every term column, passing -1 as the price kind. Later
    // ones fill only the term columns that have a price kind of their own. Without a stored header
    // the total rows are still added, but all their cells are blank.
    for (int total = 0; total < columns_.TotalRows(); ++total) {
        QStringList row;
        for (int n = 0; n < columns_.Count(); ++n) {
            const auto& column = columns_.GetItem(n);
            QString cell;
            if (exists && total == 0 && column.Field == u"ertek")
                cell = Fixed(term_.StructureCost(man_.Strfej(), man_.Strtet(), uint8_t(priceKind_), header,
                                                 man_.Specar()),
                             column.Decimals);
            else if (exists && column.Field == u"term" && (total == 0 || column.PriceKind != -1))
                cell = Fixed(term_.StructureTotal(man_.Strfej(), man_.Strtet(), total == 0 ? -1 : column.PriceKind,
                                                  column.Number, header, man_.Specar(), man_.Ctorzs(),
                                                  man_.Strter()),
                             column.Decimals);
            row << cell;
        }
        rows.push_back(row);
    }
    return rows;
}

// The typed text must already be in row[column]. An edit of a field not named here changes nothing
// else in the row.
void TBomGridRows::CellEdited(QStringList& row, int column)
{
    const QString field = columns_.GetItem(column).Field;
    if (field == u"kod") {
        // The code has to be taken before NewRow replaces the row that holds it. It is padded or
        // cut to the 8 bytes of the article key, so "AB12" is searched with four spaces after it.
        const QByteArray code = ToCp1250(row[column].trimmed()).leftJustified(8, ' ', true);
        schema::CTORZS_Record article;
        const bool found = !row[column].trimmed().isEmpty() && ReadEqual(man_.Ctorzs(), code.constData(), 8, article);
        // The reset also happens when the article is not found, so an unknown code leaves a
        // default row with no code, and the earlier norm, variant and characteristics are gone.
        row = NewRow();
        if (!found)
            return;
        Set(row, QStringLiteral("kod"), Text(article.ckod, 8));
        Set(row, QStringLiteral("nev"), Text(article.cnev, 40));
        Set(row, QStringLiteral("mee"), Text(article.mee, 2));
        const double price = RowPrice(code.constData());
        SetNumber(row, QStringLiteral("ar"), price);
        SetNumber(row, QStringLiteral("ertek"), price);
        Set(row, QStringLiteral("indexa"), ContainerName(article.termkep));
        Set(row, QStringLiteral("indexr"), ContainerName(article.termkep));
    } else if (field == u"varia") {
        const QByteArray code = ToCp1250(Get(row, QStringLiteral("kod")).trimmed()).leftJustified(8, ' ', true);
        schema::CTORZS_Record article;
        if (!ReadEqual(man_.Ctorzs(), code.constData(), 8, article))
            throw EBorvikaException(MissingArticle(code.constData()));
        const int variant = int(Number(row[column]));
        schema::STRFEJ_Record header;
        // The range is tested before the cast to uint8_t, which would turn 258 into 2 and find a
        // different variant. A variant that does not exist becomes 0 and the name goes back to the
        // plain article name.
        const bool exists = variant >= 1 && variant <= 255
                            && TBomWalk(man_.Strfej(), man_.Strtet()).ReadHeader(BomKey(code.constData(), uint8_t(variant)), header);
        const QString name = Text(article.cnev, 40);
        Set(row, QStringLiteral("varia"), exists ? QString::number(variant) : QStringLiteral("0"));
        Set(row, QStringLiteral("nev"), exists ? QStringLiteral("%1 [%2]").arg(name, Text(header.nev, 20)) : name);
    } else if (field == u"norma" || field == u"ar" || field == u"oszto") {
        if (field == u"oszto" && Number(row[column]) < 1)
            Set(row, QStringLiteral("oszto"), QStringLiteral("1"));
        // While editing the value is ar x norma / oszto, as after the save.
        const bool hasNorma = columns_.IndexOf(QStringLiteral("norma")) >= 0;
        // Without a norma column the norm counts as 1, so the value is the price over the divisor.
        const double norma = hasNorma ? Number(Get(row, QStringLiteral("norma"))) : 1;
        const double price = Number(Get(row, QStringLiteral("ar")));
        // The divisor is cut to a whole number, 2.9 to 2, just as SaveRows does. The lower bound
        // of 1 also covers a list without an oszto column.
        const int divisor = std::max(1, int(Number(Get(row, QStringLiteral("oszto")))));
        if (columns_.IndexOf(QStringLiteral("ertek")) >= 0)
            SetNumber(row, QStringLiteral("ertek"), price * Quantity(norma, divisor));
    }
}

// Rows with a blank code are passed on too: CheckedItems drops them, but needs their places to
// name the right row in an error.
std::vector<TBomRow> TBomGridRows::SaveRows(const std::vector<QStringList>& rows)
{
    std::vector<TBomRow> result;
    for (const QStringList& cells : rows) {
        TBomRow row;
        row.Code = ToCp1250(Get(cells, QStringLiteral("kod")).trimmed());
        row.Variant = int(Number(Get(cells, QStringLiteral("varia"))));
        row.Norma = Number(Get(cells, QStringLiteral("norma")));
        row.Price = Number(Get(cells, QStringLiteral("ar")));
        row.IssueContainer = ContainerNumber(Get(cells, QStringLiteral("indexa")));
        row.Divisor = int(Number(Get(cells, QStringLiteral("oszto"))));
        if (row.Divisor == 0)
            row.Divisor = 1;
        row.OrderContainer = ContainerNumber(Get(cells, QStringLiteral("indexr")));
        // The values are keyed by characteristic number, so if two columns show the same number,
        // the later column's text is kept.
        for (int n = 0; n < columns_.Count(); ++n)
            if (columns_.GetItem(n).Field == u"term")
                row.Characteristics[columns_.GetItem(n).Number] = Number(cells[n]);
        result.push_back(row);
    }
    return result;
}

} // namespace bom
