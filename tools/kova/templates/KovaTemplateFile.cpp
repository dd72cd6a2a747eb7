/*
 * Stores event templates as sections of an ini file and reads them back. Saving and deleting both
 * go through ChangeTemplateFile, which hands the file to a callback that edits one section;
 * reading opens the file on its own. Fixed values sit under named keys and form fields under their
 * numeric ID, so writer and reader must agree on both.
 */
#include "tools/kova/templates/KovaTemplateFile.h"

#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaTimeTexts.h"


namespace kova::templates {

namespace {

// The template list window reads ProjectID, AreaID and ReportTypeID by the same literal names, so
// a key renamed here must be renamed there too.
const QString kProjectKey = QStringLiteral("ProjectID");
const QString kAreaKey = QStringLiteral("AreaID");
const QString kAssignKey = QStringLiteral("AssignID");
const QString kTypeKey = QStringLiteral("ReportTypeID");
const QString kPriorityKey = QStringLiteral("Priority");
const QString kDueDateKey = QStringLiteral("DueDate");
const QString kNotesKey = QStringLiteral("Notes");

} // namespace

void ChangeTemplateFile(const QString& fileName, const std::function<void(common::TKovaIniFile&)>& change)
{
    common::ChangeIniFile(fileName, QStringLiteral("A sablonok állománya (%1) foglalt, a változás nem menthető"),
                          change);
}

QString TemplateValueText(const QString& text)
{
    // The pair goes first: "a\r\nb" becomes "a|b", while replacing the single characters first
    // would give "a||b".
    QString value = text;
    value.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    value.replace(u'\n', u'|');
    value.replace(u'\r', u'|');
    return value;
}

QString TemplateValueLines(const QString& value)
{
    return QString(value).replace(u'|', u'\n');
}

void SaveTemplate(const QString& fileName, const QString& name, const TEventTemplate& values)
{
    ChangeTemplateFile(fileName, [&](common::TKovaIniFile& file) {
        // Erasing first keeps a due date or a form field of the earlier save from surviving when
        // the new values have none.
        file.EraseSection(name);
        file.WriteInteger(name, kProjectKey, values.ProjectID);
        file.WriteInteger(name, kAreaKey, values.AreaID);
        file.WriteInteger(name, kAssignKey, values.AssignID);
        file.WriteInteger(name, kTypeKey, values.ReportTypeID);
        file.WriteInteger(name, kPriorityKey, values.Priority);
        if (values.DueDate.isValid())
            file.WriteString(name, kDueDateKey, data::DateToEditText(values.DueDate));
        file.WriteString(name, kNotesKey, TemplateValueText(values.Notes));
        for (const auto& [fieldId, text] : values.Fields)
            file.WriteString(name, QString::number(fieldId), TemplateValueText(text));
    });
}

TEventTemplate ReadTemplate(const QString& fileName, const QString& name)
{
    const common::TKovaIniFile file(fileName);
    // Checked before reading, because a missing section would otherwise come back as a template of
    // defaults.
    if (!file.SectionNames().contains(name, Qt::CaseInsensitive))
        throw data::EKovaException(QStringLiteral("Nem található sablon (%1)").arg(name));
    TEventTemplate values;
    values.ProjectID = file.ReadInteger(name, kProjectKey, -1);
    values.AreaID = file.ReadInteger(name, kAreaKey, -1);
    values.AssignID = file.ReadInteger(name, kAssignKey, -1);
    values.ReportTypeID = file.ReadInteger(name, kTypeKey, -1);
    values.Priority = file.ReadInteger(name, kPriorityKey, 0);
    values.DueDate = data::EditTextToDate(file.ReadString(name, kDueDateKey, QString()));
    values.Notes = TemplateValueLines(file.ReadString(name, kNotesKey, QString()));
    for (const QString& key : file.KeyNames(name)) {
        // A key that parses as a whole number is a form field: "17" gives field 17, while "Notes"
        // fails the conversion and is passed over.
        bool number = false;
        const int fieldId = key.toInt(&number);
        if (number)
            values.Fields.emplace_back(fieldId, TemplateValueLines(file.ReadString(name, key, QString())));
    }
    return values;
}

void DeleteTemplate(const QString& fileName, const QString& name)
{
    ChangeTemplateFile(fileName, [&](common::TKovaIniFile& file) { file.EraseSection(name); });
}

} // namespace kova::templates
