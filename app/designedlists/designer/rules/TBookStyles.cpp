/*
 * Keeps named cell styles in a map ordered by id and stores them as a file of fixed-size records
 * laid end to end. Loading fills the map through FromBytes, and saving writes it back through
 * ToBytes. Callers get copies of styles, so a change takes effect only once it is passed to
 * StoreStyle. Style 0 is the base from which new styles are copied, and ApplyStyle sets a style on
 * the workbook's current selection.
 */
#include "app/designedlists/designer/rules/TBookStyles.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TRst.h"
#include "base/helpers/FileHelpers.h"
#include "base/sheet/TF1Book6.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace designedlists {

namespace {

void PutText(QByteArray& bytes, int offset, int width, const QString& text)
{
    // The cut comes after encoding, so the width counts bytes. Padding to the full width makes the
    // replacement as long as what it replaces; otherwise all later fields would shift. "Arial" in
    // 40 bytes gets 35 spaces.
    QByteArray encoded = ToCp1250(text).left(width);
    encoded.append(QByteArray(width - encoded.size(), ' '));
    bytes.replace(offset, width, encoded);
}

QString GetText(const QByteArray& bytes, int offset, int width)
{
    // Trimming removes the padding, and with it any blanks at the ends of the original text.
    return FromCp1250(QByteArrayView(bytes).sliced(offset, width)).trimmed();
}

QString NotFoundText() { return Tr(QStringLiteral("rsNotFoundStyle=Nem található stílus")); }

} // namespace

// Each offset is the end of the field before it: the font bytes start at 139 and take 18, so the
// border flag is at 157 and its 26 bytes run from 158 to 183. A change to any width moves
// everything after it, here and in FromBytes, and makes existing files unreadable.
QByteArray TBookStyleRec::ToBytes() const
{
    QByteArray bytes(kSize, '\0');
    PutInt32(bytes, 0, Id);
    PutText(bytes, 4, kNameWidth, Name);
    bytes[44] = HasFormat ? 1 : 0;
    PutInt32(bytes, 45, FormatKind);
    PutText(bytes, 49, 40, FormatText);
    bytes[89] = HasAlignment ? 1 : 0;
    bytes.replace(90, 8, AlignBytes(Alignment));
    bytes[98] = HasFont ? 1 : 0;
    PutText(bytes, 99, 40, Font.Name);
    bytes.replace(139, 18, FontBytes(Font));
    bytes[157] = HasBorder ? 1 : 0;
    bytes.replace(158, 26, BorderBytes(Border));
    bytes[184] = HasPattern ? 1 : 0;
    bytes.replace(185, 10, PatternBytes(Pattern));
    return bytes;
}

// Expects a whole record, as the readers do not check the length.
TBookStyleRec TBookStyleRec::FromBytes(const QByteArray& bytes)
{
    TBookStyleRec style;
    style.Id = GetInt32(bytes, 0);
    style.Name = GetText(bytes, 4, kNameWidth);
    style.HasFormat = bytes[44] != 0;
    style.FormatKind = GetInt32(bytes, 45);
    style.FormatText = GetText(bytes, 49, 40);
    style.HasAlignment = bytes[89] != 0;
    style.Alignment = AlignFromBytes(bytes, 90);
    style.HasFont = bytes[98] != 0;
    style.Font.Name = GetText(bytes, 99, 40);
    FontFromBytes(bytes, 139, style.Font);
    style.HasBorder = bytes[157] != 0;
    style.Border = BorderFromBytes(bytes, 158);
    style.HasPattern = bytes[184] != 0;
    style.Pattern = PatternFromBytes(bytes, 185);
    return style;
}

TBookStyleRec TBookStyleRec::Normal()
{
    TBookStyleRec style;
    style.Id = 0;
    style.Name = Tr(QStringLiteral("rsNormal=Normál"));
    style.HasFormat = true;
    style.FormatKind = 0;
    // Not used while the kind is 0.
    style.FormatText = QStringLiteral("General");
    style.HasAlignment = true;
    style.Alignment = {1, 0, 3, 0};
    style.HasFont = true;
    style.Font.Name = QStringLiteral("Arial");
    style.Font.Size = 10;
    // The border block keeps its zeros, so applying this style sets zero line styles instead of
    // leaving the cell's borders alone.
    style.HasBorder = true;
    style.HasPattern = true;
    style.Pattern = {0, 0, 12639424};
    return style;
}

QString TBookStyles::FileNameToUse(const QString& fileName) const
{
    if (!fileName.isEmpty())
        return fileName;
    return fileName_.isEmpty() ? QString::fromLatin1(DefaultFileName) : fileName_;
}

void TBookStyles::LoadFromFile(const QString& fileName)
{
    // Cleared first, so a file that is found but cannot be opened leaves the catalogue empty when
    // this throws.
    styles_.clear();
    const QString name = FileNameToUse(fileName);
    QString folder;
    if (LocateDataOrProgramFile(name, folder)) {
        QFile file(FindFileNoCase(folder, name));
        if (!file.open(QIODevice::ReadOnly))
            throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + file.fileName());
        const QByteArray bytes = file.readAll();
        // A trailing part shorter than a record is left unread.
        for (qsizetype at = 0; at + TBookStyleRec::kSize <= bytes.size(); at += TBookStyleRec::kSize) {
            const TBookStyleRec style = TBookStyleRec::FromBytes(bytes.mid(at, TBookStyleRec::kSize));
            // With a repeated id the later record wins.
            styles_[style.Id] = style;
        }
    }
    // Reached with nothing read, also when no file was found, which is not an error.
    if (styles_.empty())
        StoreStyle(TBookStyleRec::Normal());
}

void TBookStyles::SaveToFile(const QString& fileName) const
{
    const QString name = FileNameToUse(fileName);
    QString folder;
    LocateDataOrProgramFile(name, folder);
    WriteFile(FindFileNoCase(folder, name));
}

void TBookStyles::WriteFile(const QString& path) const
{
    QByteArray bytes;
    // Records are written in ascending id order, whatever order they were added in.
    for (const auto& [id, style] : styles_)
        bytes += style.ToBytes();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + file.fileName());
}

TBookStyleRec TBookStyles::ReadStyle(int32_t id) const
{
    const auto it = styles_.find(id);
    if (it == styles_.end())
        throw EBorvikaException(NotFoundText());
    return it->second;
}

void TBookStyles::StoreStyle(const TBookStyleRec& style)
{
    TBookStyleRec stored = style;
    // Only the name is cut here; a longer font name or format text stays whole in memory and is
    // cut when written.
    stored.Name = style.Name.left(TBookStyleRec::kNameWidth).trimmed();
    styles_[style.Id] = stored;
}

int32_t TBookStyles::NextId() const
{
    // Gaps are not filled: ids 0, 3, 7 give 8. An empty catalogue gives 1, leaving 0 for the base
    // style.
    return styles_.empty() ? 1 : styles_.rbegin()->first + 1;
}

int32_t TBookStyles::NewStyle(const QString& name)
{
    // Throws without style 0, before anything is added. Names are not compared, so two styles may
    // share one.
    TBookStyleRec style = ReadStyle(0);
    style.Id = NextId();
    style.Name = name;
    StoreStyle(style);
    return style.Id;
}

void TBookStyles::DeleteStyle(int32_t id)
{
    // Called only for its exception on an unknown id.
    ReadStyle(id);
    styles_.erase(id);
}

QList<TStyleName> TBookStyles::StyleNames() const
{
    QList<TStyleName> names;
    for (const auto& [id, style] : styles_)
        names.append({style.Name, id});
    // Names that differ only in case stay in id order. The comparison goes by character code, not
    // by language, so "Ár" comes after "Z".
    std::stable_sort(names.begin(), names.end(), [](const TStyleName& a, const TStyleName& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return names;
}

void TBookStyles::ApplyStyle(TF1Book6& book, int32_t id) const
{
    // An unknown id throws before the book is touched. Aspects whose flag is off keep what the
    // cells already have.
    const TBookStyleRec style = ReadStyle(id);
    if (style.HasFormat)
        SetBookNumberFormat(book, style.FormatKind, style.FormatText.trimmed());
    if (style.HasFont)
        SetBookFont(book, style.Font);
    if (style.HasBorder)
        SetBookBorder(book, style.Border);
    if (style.HasPattern)
        SetBookPattern(book, style.Pattern);
    if (style.HasAlignment)
        SetBookAlignment(book, style.Alignment);
}

} // namespace designedlists
