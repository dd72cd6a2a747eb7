/*
 * Turns the lines of a parameter section into an ordered list of grid columns, then adds the
 * default columns that the lines left out. Each line is split into field, number, caption,
 * decimals and price kind, checked against a fixed table of known fields, and stored once. A
 * column takes its width from the user's settings when it is added, SetWidth changes it in memory,
 * and the destructor writes the widths back. Apart from the widths the list does not change after
 * construction, so positions stay good for the object's life.
 */
#include "app/production/bom/TAnyagnormaTetelek.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/ll/TllIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/TTermRec.h"

#include <QFileInfo>

#include <cstdint>

namespace {

const QString kSection = QStringLiteral("ANYAGNORMATETELEK");

struct TFieldKind {
    const char* Field;
    int Width;
    bool RightAligned;
    bool Editable;
    bool OwnDecimals;  // the line's decimals count; else the default below
};

// Works as the list of accepted names too: Read drops a line whose field is not here. The names
// must be in lower case, since the key is lowered before the search.
const TFieldKind kFields[] = {
    {"kod", 70, false, true, false},    {"varia", 20, true, true, false},  {"nev", 140, false, false, false},
    {"norma", 70, true, true, true},    {"mee", 20, true, false, false},   {"term", 70, true, true, true},
    {"ar", 70, true, true, true},       {"ertek", 70, true, false, true},  {"oszto", 70, true, true, false},
    {"indexa", 20, true, false, false}, {"indexr", 20, true, false, false},
};

// Null for an unknown field. Add dereferences the result untested, so a field has to pass this
// search before it is added.
const TFieldKind* KindOf(const QString& field)
{
    for (const auto& kind : kFields)
        if (field == QLatin1String(kind.Field))
            return &kind;
    return nullptr;
}

int DefaultDecimals(const QString& field)
{
    if (field == u"norma")
        return TermRec().normatiz;
    if (field == u"ar" || field == u"ertek")
        return Sysr().kpartiz;
    return 0;
}

// The term column with number 2, for example, is kept as Norma.term2; reading and writing both
// take the name from here.
QString WidthName(const TAnyagnormaTetel& column)
{
    return QStringLiteral("Norma.") + column.Field + QString::number(column.Number);
}

} // namespace

TAnyagnormaTetelek::TAnyagnormaTetelek()
{
    QStringList lines;
    const QString file = ParamFileName(PrgIni().DataDir, QStringLiteral("TERM"));
    if (!PrgIni().DataDir.isEmpty() && QFileInfo::exists(file))
        TllIni(file, true).ReadSection(kSection, lines);
    Read(lines);
}

TAnyagnormaTetelek::TAnyagnormaTetelek(const QStringList& sectionLines) { Read(sectionLines); }

TAnyagnormaTetelek::~TAnyagnormaTetelek()
{
    for (const auto& column : columns_) {
        const int32_t width = column.Width;
        PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, WidthName(column), &width, sizeof width);
    }
}

void TAnyagnormaTetelek::Read(const QStringList& lines)
{
    for (const QString& line : lines) {
        const QString key = TllIni::GetKeyPart(line).trimmed().toLower();
        // Splits the trailing digits off the key: "Term12" becomes field term and number 12, and
        // "kod" without digits gets number 1.
        qsizetype digits = key.size();
        while (digits > 0 && key[digits - 1].isDigit())
            --digits;
        const QString field = key.left(digits);
        const int number = digits < key.size() ? key.mid(digits).toInt() : 1;
        // The first line of a column wins: kod and kod1 are the same column, so the later one is
        // dropped.
        if (field.isEmpty() || !KindOf(field) || IndexOf(field, number) >= 0)
            continue;
        const QString value = TllIni::GetValuePart(line);
        const QStringList items = value.split(u';');
        bool ok = false;
        // From "Ár;2;5" come caption Ár, 2 decimals and price kind 5. A missing or blank second
        // part falls back to the field's default decimals, a missing or blank third part to -1.
        const int decimals = items.size() > 1 ? items[1].trimmed().toInt(&ok) : 0;
        const int priceKind = items.size() > 2 ? items[2].trimmed().toInt(&ok) : -1;
        const bool decimalsGiven = items.size() > 1 && !items[1].trimmed().isEmpty();
        const int shownDecimals = KindOf(field)->OwnDecimals ? (decimalsGiven ? decimals : DefaultDecimals(field)) : 0;
        Add(field, number, items[0].trimmed(), shownDecimals,
            items.size() > 2 && !items[2].trimmed().isEmpty() ? priceKind : -1);
    }
    const struct {
        const char* field;
        const char* caption;
    } defaults[] = {{"kod", "Cikk-kód"}, {"varia", "V"},       {"nev", "Megnevezés"}, {"norma", "Norma"},
                    {"oszto", "Osztószám"}, {"mee", "ME"},     {"ertek", "Érték"}};
    // Number 1 is what counts here: a section with norma2 alone still gets a norma column. The
    // additions go behind the section's columns, in this order.
    for (const auto& d : defaults) {
        const QString field = QString::fromLatin1(d.field);
        if (IndexOf(field, 1) < 0)
            Add(field, 1, QString::fromUtf8(d.caption), DefaultDecimals(field), -1);
    }
}

void TAnyagnormaTetelek::Add(const QString& field, int number, const QString& caption, int decimals, int priceKind)
{
    const TFieldKind& kind = *KindOf(field);
    TAnyagnormaTetel column;
    column.Field = field;
    column.Number = number;
    column.Caption = caption.isEmpty() ? field : caption;
    column.RightAligned = kind.RightAligned;
    column.ValueType = field == u"kod" || field == u"nev" ? u's' : u'd';
    column.Editable = kind.Editable;
    column.Decimals = decimals;
    column.PriceKind = priceKind;
    int32_t width = 0;
    // WidthName reads Field and Number, so these are set before this call.
    column.Width = PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, WidthName(column), &width, sizeof width)
                       ? width
                       : kind.Width;
    columns_.push_back(column);
}

const TAnyagnormaTetel& TAnyagnormaTetelek::GetItem(int position) const
{
    if (position < 0 || position >= Count())
        throw EBorvikaException(
            QStringLiteral("ERROR: TAnyagnormaTetelek.GetItem(%1: Integer): TAnyagnormaTetel;").arg(position));
    return columns_[size_t(position)];
}

int TAnyagnormaTetelek::IndexOf(const QString& field, int number) const
{
    for (int n = 0; n < Count(); ++n)
        if (columns_[size_t(n)].Field == field && columns_[size_t(n)].Number == number)
            return n;
    return -1;
}

int TAnyagnormaTetelek::HighestNumber(const QString& field) const
{
    int highest = -1;
    for (const auto& column : columns_)
        if (column.Field == field && column.Number > highest)
            highest = column.Number;
    return highest;
}

void TAnyagnormaTetelek::SetWidth(int position, int width)
{
    if (position >= 0 && position < Count())
        columns_[size_t(position)].Width = width;
}

int TAnyagnormaTetelek::TotalRows() const
{
    // One term column with a price kind is enough; a price kind on another field adds no row.
    for (const auto& column : columns_)
        if (column.Field == u"term" && column.PriceKind != -1)
            return 2;
    return 1;
}
