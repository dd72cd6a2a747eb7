/*
 * Turns the WINPAR records into the sets a user may choose from. LoadUserParamMenu reads the whole
 * file first, because SelectUserParamSets compares the records with each other, and then fills
 * current, caption and the menu from the result. Names are compared and shown through SetName, so
 * both use the same trimmed text.
 */
#include "app/frames/functions/UserParamMenu.h"

#include "app/records/users/TUserRights.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <cstring>

namespace {

QString SetName(const schema::WINPAR_Record& set)
{
    return FromCp1250(QByteArrayView(set.nev, sizeof set.nev)).trimmed();
}

} // namespace

std::vector<schema::WINPAR_Record> SelectUserParamSets(const std::vector<schema::WINPAR_Record>& all,
                                                       int32_t user, const TUserRights& rights)
{
    std::vector<schema::WINPAR_Record> sets;
    for (const schema::WINPAR_Record& set : all)
        if (set.tulaj == user || rights.IsMember(TUserRights::DefaultView, set.tulaj, user))
            sets.push_back(set);
    // Flags instead of erasing: a hidden set still takes part in the comparisons, so the outcome
    // does not depend on file order.
    std::vector<bool> hidden(sets.size(), false);
    for (size_t i = 0; i < sets.size(); ++i) {
        const QList<int32_t> groups = rights.GetParents(TUserRights::DefaultView, sets[i].tulaj);
        if (groups.isEmpty())
            continue;
        // If user 5 is in groups 10 and 11, themselves in no group, and all three own a set A,
        // count is 2 for the user's set: it stays and both group sets are hidden.
        int count = 0;
        for (size_t j = 0; j < sets.size(); ++j)
            if (j != i && SetName(sets[j]) == SetName(sets[i])
                && rights.IsMember(TUserRights::DefaultView, sets[j].tulaj, sets[i].tulaj)) {
                hidden[j] = true;
                ++count;
            }
        if (count != groups.size())
            hidden[i] = true;
    }
    std::vector<schema::WINPAR_Record> kept;
    for (size_t i = 0; i < sets.size(); ++i)
        if (!hidden[i] && !SetName(sets[i]).isEmpty())
            kept.push_back(sets[i]);
    return kept;
}

void LoadUserParamMenu(TTopFile& winpar, const TUserRights& rights, QMenu* menu,
                       const std::function<void(QAction*)>& onClick, schema::WINPAR_Record& current,
                       QString& caption)
{
    std::vector<schema::WINPAR_Record> all;
    schema::WINPAR_Record set{};
    uint8_t key[255] = {};
    // Get Next goes on from the position Get First left, so this order is needed.
    for (bool found = winpar.btrv(engine::op::kGetFirst, &set, 0, key); found;
         found = winpar.btrv(engine::op::kGetNext, &set, 0, key))
        all.push_back(set);
    const int32_t user = PrgIni().UserNumber;
    const std::vector<schema::WINPAR_Record> sets = SelectUserParamSets(all, user, rights);
    if (sets.empty()) {
        if (user != 0)
            throw EBorvikaException(Tr(QStringLiteral("rsNouserparam=Nincs a felhasználónak paramétere")));
        std::memset(&current, 2, sizeof current);
        caption = QStringLiteral("[Rendszergazda]");
        return;
    }
    current = sets.front();
    caption = u'[' + SetName(current) + u']';
    if (!menu)
        return;
    auto* group = new QActionGroup(menu);
    for (size_t j = 0; j < sets.size(); ++j) {
        // The ninth set gets 9, the tenth A; Z is reached at j = 34.
        const QChar keyChar = j < 9 ? QChar(u'1' + int(j)) : QChar(u'A' + int(j - 9));
        auto* action = menu->addAction(u'&' + QString(keyChar) + u' ' + SetName(sets[j]));
        action->setCheckable(true);
        action->setChecked(j == 0);
        // Qt's key codes for digits and capital letters equal their character codes.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(keyChar.unicode())));
        action->setData(SetName(sets[j]));
        group->addAction(action);
        // The lambda holds its own copy of onClick, which may be called long after this function
        // returned. The setChecked above does not emit triggered.
        QObject::connect(action, &QAction::triggered, menu, [onClick, action] {
            if (onClick)
                onClick(action);
        });
    }
}

void SetMenuItemsEnabled(QMenu* menu, bool enabled)
{
    // A disabled action's shortcut does not fire either.
    for (QAction* action : menu->actions())
        action->setEnabled(enabled);
}
