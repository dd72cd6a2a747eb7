/*
 * Keeps the template names and the users' saved subjects in ini files and offers the templates as
 * menu items. WriteSubjects numbers its keys from "0" without gaps, which ReadSubjects needs
 * because it stops at the first missing key.
 */
#include "tools/kova/common/KovaTemplates.h"

#include "tools/kova/common/KovaIniFile.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kova::common {

QStringList ReadTemplateNames(const QString& fileName)
{
    return TKovaIniFile(fileName).SectionNames();
}

QStringList ReadSubjects(const QString& fileName, int userId)
{
    const TKovaIniFile file(fileName);
    const QString section = QString::number(userId);
    QStringList subjects;
    for (int index = 0;; ++index) {
        const std::optional<QString> subject = file.Value(section, QString::number(index));
        if (!subject)
            break;
        // An empty value is skipped but does not end the list: "a", "", "a", "b" give "a", "b".
        if (!subject->isEmpty() && !subjects.contains(*subject))
            subjects.append(*subject);
    }
    return subjects;
}

void WriteSubjects(const QString& fileName, int userId, const QStringList& subjects)
{
    const QString section = QString::number(userId);
    ChangeIniFile(fileName, QStringLiteral("Az állomány nem írható, más használja (%1)"), [&](TKovaIniFile& file) {
        // Without this, saving three subjects over five would leave keys "3" and "4" to be read
        // back.
        file.ClearSection(section);
        for (int index = 0; index < subjects.size(); ++index)
            file.WriteString(section, QString::number(index), subjects[index]);
    });
}

void FillTemplateMenu(QMenu& menu, const QStringList& names, const std::function<void(const QString&)>& chosen)
{
    menu.clear();
    for (int position = 0; position < names.size(); ++position) {
        const QString name = names[position];
        // "&&" shows an ampersand of the name instead of making a mnemonic.
        QAction* item = menu.addAction(QString(name).replace(u'&', QStringLiteral("&&")));
        if (position < 10) {
            // Position 0 gives digit 1, position 9 gives 10 % 10 = 0.
            const int digit = (position + 1) % 10;
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + digit)));
        }
        // The lambda holds its own copies, as the click comes after this call has returned.
        QObject::connect(item, &QAction::triggered, &menu, [chosen, name] { chosen(name); });
    }
}

} // namespace kova::common
