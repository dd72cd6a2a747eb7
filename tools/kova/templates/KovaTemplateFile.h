// One event template of kovaTemp.ini: a section named by the template (the
// subject of the events made from it). The file is shared by every
// workstation: a change locks it, reads it afresh, replaces its own section
// and writes the file in one rename, so two users saving at once keep both.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace kova::common {
class TKovaIniFile;
}

namespace kova::templates {

struct TEventTemplate {
    int ProjectID = -1;
    int AreaID = -1;
    int AssignID = -1;
    int ReportTypeID = -1;
    int Priority = 0;
    QDateTime DueDate;  // invalid: none
    QString Notes;      // plain text, line breaks kept
    // A form field's ID and its control's text.
    std::vector<std::pair<int, QString>> Fields;
};

// common::ChangeIniFile with the templates' refusal.
void ChangeTemplateFile(const QString& fileName, const std::function<void(common::TKovaIniFile&)>& change);

// The template's section replaced by the values.
void SaveTemplate(const QString& fileName, const QString& name, const TEventTemplate& values);
// A missing section raises "Nem található sablon (%s)"; missing keys take -1
// (priority 0, no due date, no notes).
TEventTemplate ReadTemplate(const QString& fileName, const QString& name);
void DeleteTemplate(const QString& fileName, const QString& name);

// Line breaks as "|" in a value, and back.
QString TemplateValueText(const QString& text);
QString TemplateValueLines(const QString& value);

} // namespace kova::templates
