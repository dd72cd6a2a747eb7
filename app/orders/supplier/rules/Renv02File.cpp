/*
 * Turns the lines of a language-dependent text file into events, date captions and numbered texts.
 * LoadRenv02 finds and decodes the file and splits it into lines, and ParseRenv02 sorts these by
 * the section they stand in. Line position carries meaning, so blank lines count too.
 */
#include "app/orders/supplier/rules/Renv02File.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdBasics.h"

#include <QFile>

namespace supplierorders {

namespace {

const QString kClosingMark = QStringLiteral("[x]");
constexpr int kSlotLength = 255;

} // namespace

int TRenv02Texts::ClosingCount() const
{
    // Goes by the number of events, since closing has room for kMaxEvents whatever the file held.
    int count = 0;
    for (int i = 0; i < events.size(); ++i)
        count += closing[i] ? 1 : 0;
    return count;
}

TRenv02Texts ParseRenv02(const QStringList& lines)
{
    enum class Section { None, Actions, Date };
    TRenv02Texts texts;
    Section section = Section::None;
    int dates = 0;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.compare(QStringLiteral("[Actions]"), Qt::CaseInsensitive) == 0) {
            section = Section::Actions;
        } else if (line.compare(QStringLiteral("[Date]"), Qt::CaseInsensitive) == 0) {
            section = Section::Date;
            dates = 0;
        } else if (section != Section::None && line.compare(QStringLiteral("[End]"), Qt::CaseInsensitive) == 0) {
            // Outside a section "[End]" is an ordinary text and takes up a slot.
            section = Section::None;
        } else if (section == Section::Actions) {
            if (texts.events.size() >= kMaxEvents)
                continue;
            const qsizetype mark = line.indexOf(kClosingMark, 0, Qt::CaseInsensitive);
            // The flag is set before the append, while size() is still the index of the new event.
            // "Delivered [x]" gives the name "Delivered" with closing true; anything after the
            // mark is dropped.
            texts.closing[texts.events.size()] = mark >= 0;
            texts.events.append(mark >= 0 ? line.left(mark).trimmed() : line);
        } else if (section == Section::Date) {
            if (dates < 3)
                texts.dateCaptions[dates++] = line;
        } else {
            // The untrimmed line is stored, so leading blanks survive, and an empty line still
            // uses a slot to keep later numbers in place.
            texts.textSlots.append(raw.left(kSlotLength));
        }
    }
    return texts;
}

QString Renv02FileName(const QString& languageCode) { return QStringLiteral("RENV02.") + languageCode; }

bool LoadRenv02(const QString& dataFolder, const QString& programFolder, const QString& languageCode,
                TRenv02Texts& texts)
{
    for (const QString& folder : {dataFolder, programFolder}) {
        if (folder.isEmpty())
            continue;
        QFile file(FindFileNoCase(folder, Renv02FileName(languageCode)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList lines = FromCp1250(file.readAll()).split(u'\n');
        for (QString& line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
        // A final line break leaves an empty last piece, which would otherwise become an extra
        // slot.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // The first file that opens is used alone; texts stays untouched if none does.
        texts = ParseRenv02(lines);
        return true;
    }
    return false;
}

} // namespace supplierorders
