/*
 * Picks one language's section out of the PARAM lines and builds the table from it; LoadTotalTable
 * supplies the file and the language.
 */
#include "app/print/TotalTable.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/SectionText.h"

#include <QComboBox>
#include <QFileInfo>

TTotalTable ReadTotalTable(const QList<QByteArray>& lines, const QString& language)
{
    TTotalTable table;
    const QByteArray code = '/' + ToCp1250(language.trimmed());
    qsizetype at = 0;
    while (at < lines.size() && !(lines[at].contains("TOTAL") && lines[at].contains(code)))
        ++at;
    // Steps past the heading. When none was found, at is already at the end and the table stays
    // empty.
    for (++at; at + 1 < lines.size(); ++at) {
        const QByteArray& line = lines[at];
        if (line.trimmed() == "[END]")
            break;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const qsizetype bar = line.indexOf('|', equals);
        TTotalLine entry;
        entry.subtotal = line.mid(equals + 1, bar < 0 ? -1 : bar - equals - 1).trimmed() == "subtotal";
        // The caption is limited to 255 bytes before conversion and to 40 characters after it.
        if (bar >= 0)
            entry.caption = FromCp1250(DosToCp1250(line.mid(bar + 1, 255))).left(40);
        // "ABC=subtotal|Sum" is stored under "ABC" and five blanks. Longer codes are cut to 8, and
        // a repeated code replaces the earlier entry.
        table[line.left(std::min<qsizetype>(equals, 8)).leftJustified(8, ' ')] = entry;
    }
    return table;
}

TTotalTable LoadTotalTable()
{
    TManagerForm* manager = ManagerForm();
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!manager || !QFileInfo::exists(path))
        return {};
    return ReadTotalTable(ParamFileLines(path), manager->Language->currentText());
}
