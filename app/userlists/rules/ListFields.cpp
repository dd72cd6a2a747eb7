/*
 * Brings fields from two sources into one form, TPickField, and turns a picked one into a list
 * column. DictionaryFields decodes the raw dictionary entry, while ExtensionFields asks the
 * company's own definitions. JoinColumn makes the one column that has no picked field behind it.
 * Offset has two meanings, a byte offset for dictionary fields and a field number for extension
 * fields, so code that reads it has to look at Extension or Kind first.
 */
#include "app/userlists/rules/ListFields.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/RecordFiles.h"

#include <QFile>

#include <cfenv>
#include <cmath>

namespace userlists {

namespace {

constexpr int kFieldNameWidth = 8;
constexpr int kLinkedFileOffset = 27;
constexpr int kLinkedFileWidth = 12;

} // namespace

QList<TPickField> DictionaryFields(const QString& fileName)
{
    dict::EnsureLoaded();
    const int index = dict::FindEntry(fileName);
    // Index 0 is the answer for a file that has no entry.
    if (index == 0)
        return {};
    const std::array<uint8_t, dict::kEntrySize>& entry = dict::Entry(index);
    TVarSet fields;
    FillFieldList(entry, fields);
    QList<TPickField> result;
    // One index serves both the decoded list and the raw descriptors: type and position come from
    // the first, name, linked file and length from the second.
    for (int i = 0; i < fields.Count; ++i) {
        const uint8_t* descriptor = entry.data() + dict::kFieldsOffset + i * dict::kFieldSize;
        const TColumnRecord& field = fields.Items[static_cast<size_t>(i)];
        TPickField pick;
        pick.Name = FromCp1250(QByteArrayView(reinterpret_cast<const char*>(descriptor), kFieldNameWidth)).trimmed();
        pick.LinkedFile = FromCp1250(QByteArrayView(reinterpret_cast<const char*>(descriptor + kLinkedFileOffset),
                                                    kLinkedFileWidth))
                              .trimmed();
        pick.Type = field.Type;
        pick.Count = descriptor[9];
        // Positions count from 1, so position 1 becomes offset 0.
        pick.Offset = field.Position - 1;
        result << pick;
    }
    return result;
}

QString ExtensionFileStem(const QString& fileName)
{
    // Only the first six characters before the dot count, in either case, so a name with a year
    // matches too: "ctorzs05.bdt" gives "CTORZS" and with it "CTKIEG".
    const QString stem = fileName.section(u'.', 0, 0).left(6).toUpper();
    if (stem == QLatin1String("CTORZS"))
        return QStringLiteral("CTKIEG");
    if (stem == QLatin1String("UGYFEL"))
        return QStringLiteral("UTKIEG");
    if (stem == QLatin1String("BIZFEJ"))
        return QStringLiteral("BFKIEG");
    return {};
}

QList<TPickField> ExtensionFields(const QString& fileName)
{
    const QString stem = ExtensionFileStem(fileName);
    // Only the kinds the installation switched on, and never without field
    // definitions in the company.
    const bool switchedOn = stem == QLatin1String("CTKIEG")   ? Sysr().cikkfield
                            : stem == QLatin1String("UTKIEG") ? Sysr().ugyffield
                                                              : Sysr().bizfield;
    // For an empty stem the choice above falls through to bizfield, so the stem needs its own test
    // here.
    if (stem.isEmpty() || !switchedOn || PrgIni().DataDir.isEmpty()
        || !engine::RecordFileExists(QFile::encodeName(PrgIni().DataDir + QStringLiteral("FIELDEF.BDT")).toStdString()))
        return {};
    // Only the definitions are read: the extension file is named, not opened.
    TTopFile named;
    named.FileName = stem + QStringLiteral(".BDT");
    TCtkiegx definitions(&named, nullptr);
    QList<TPickField> fields;
    for (int i = 0; i < definitions.GetFieldCount(); ++i) {
        char code[3];
        char caption[40];
        definitions.GetFieldCode(i, code);
        definitions.GetFieldCaption(i, caption);
        // Code and caption are taken at their full fixed width, not up to a terminating zero.
        const QByteArrayView codeBytes(code, 3);
        QString name = FromCp1250(QByteArrayView(caption, 40)).trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        TPickField field;
        field.Name = name.left(14);
        // The number found by the code, not the loop index, is kept: a run later passes it to
        // GetFieldText.
        field.Offset = definitions.FieldIndexOfCode(codeBytes);
        field.Type = definitions.GetFieldType(field.Offset);
        field.Count = definitions.GetFieldLength(codeBytes);
        field.Extension = true;
        fields << field;
    }
    return fields;
}

int DefaultWidth(int length)
{
    const double width = 1.4 * length - 3 * std::sqrt(static_cast<double>(length)) + 12;
    std::fesetround(FE_TONEAREST);
    return static_cast<int>(std::nearbyint(width));
}

TListColumn ColumnOfField(const TPickField& field, int level)
{
    TListColumn column;
    column.Level = level;
    column.Caption = field.Name;
    column.LinkedFile = field.LinkedFile;
    column.Type = field.Type;
    column.Length = field.Count;
    column.Offset = field.Offset;
    column.Width = DefaultWidth(field.Count);
    column.Style = 6;
    column.Kind = field.Extension ? ckExtension : ckField;
    return column;
}

// Built once, at the first call. Segments are field numbers of the parent record counted from 1,
// and 0 marks an unused place: {1, 2, 3, 0, 0} makes the key from the parent's first three fields.
const QList<TPredefinedJoin>& PredefinedJoins()
{
    static const QList<TPredefinedJoin> joins = {
        {QStringLiteral("Egyedi"), QString(), {}},
        {QStringLiteral("Bizonylat fej -> Bizonylat tétel"), QStringLiteral("BIZFEJ.BDT"), {1, 2, 3, 0, 0}},
        {QStringLiteral("Bizonylat fej -> Bizonylat hivatkozás"), QStringLiteral("BIZFEJ.BDT"), {7, 8, 10, 0, 0}},
        {QStringLiteral("Bizonylat fej -> Ügyfél telephely"), QStringLiteral("TELEPH.BDT"), {19, 29, 0, 0, 0}},
        {QStringLiteral("Minôségbiztosítás -> Bizonylat tétel"), QStringLiteral("BIZTET.BDT"), {1, 2, 3, 4, 0}},
        {QStringLiteral("Devizás bizonylat tétel -> Bizonylat tétel"), QStringLiteral("BIZTET.BDT"), {1, 2, 3, 4, 0}},
        {QStringLiteral("Bizonylat tétel -> Devizás bizonylat tétel "), QStringLiteral("BIZDEV.BDT"), {1, 2, 3, 4, 0}},
    };
    return joins;
}

// Type, length and offset describe the text a run places at the start of the join's buffer when no
// record is found: a length byte and 21 characters, within the 25 allowed here. A longer text
// would need a greater Length.
TListColumn JoinColumn(const QString& file, int keyNumber, const std::array<uint8_t, 5>& segments)
{
    TListColumn column;
    column.Level = 1;
    column.Caption = QStringLiteral("Átjáró");
    column.LinkedFile = file;
    column.Type = 'c';
    column.Length = 25;
    column.Offset = 0;
    column.Width = 20;
    column.Style = 6;
    column.Kind = ckJoin;
    column.JoinKey = keyNumber;
    column.Segments = segments;
    return column;
}

} // namespace userlists
