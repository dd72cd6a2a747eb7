// The event templates of kovaTemp.ini (a section each, named by the
// template) and the saved subjects of subject.ini (a section per user ID,
// keys "0", "1", ... in order), both beside kova.ini.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace kova::common {

// The templates' names in file order; none without the file.
QStringList ReadTemplateNames(const QString& fileName);

// The user's subjects from key "0" up to the first key missing, empty ones
// and repeats left out.
QStringList ReadSubjects(const QString& fileName, int userId);
// The user's section replaced by the subjects, keys "0", "1", ... in list
// order. The file is read again under its lock file (name + ".lock") and
// written whole, so two users saving at once each keep their own section;
// a lock not got within ten seconds, or a file not written, raises
// EKovaException.
void WriteSubjects(const QString& fileName, int userId, const QStringList& subjects);

// Replaces the menu's items with one per template, captioned by its name,
// a click handing that name to chosen. The first nine have the shortcuts
// Ctrl+Shift+Alt+1 to 9, the tenth Ctrl+Shift+Alt+0, the rest none.
void FillTemplateMenu(QMenu& menu, const QStringList& names, const std::function<void(const QString&)>& chosen);

} // namespace kova::common
