/*
 * Answers what the logged-in user may see or use, from his number, the group links, the
 * restriction records and the program's user file. The functions keep no state of their own and
 * can be called in any order.
 */
#include "app/users/UserVisibility.h"

#include "app/users/SelectUserOrGroup.h"
#include "app/users/TUserRights.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

bool CanSeeUserRecord(uint8_t view, uint8_t owner)
{
    const int user = PrgIni().UserNumber;
    // The tests that need no group data come first, so the rights are consulted only for a record
    // of another user.
    if (user == 0 || owner == 0 || owner == user)
        return true;
    TUserRights& rights = UserRights();
    // A view without links hides nothing; once it has some, only a shared group opens another
    // user's record.
    return !rights.ViewHasRows(view) || rights.SharesGroupWithCurrentUser(view, owner);
}

bool IsWarehouseAllowed(const TRaktarJog& closed, const schema::UGYFEL_Record& partner)
{
    // The code is a fixed field of six bytes, so its length is given and any padding takes part in
    // the comparison.
    return closed.isEmpty() || !closed.contains(QByteArray(partner.kod, 6));
}

int PickUser()
{
    int32_t id = 0;
    return SelectUserOrGroup(id, nullptr, nullptr, 0) && id > 0 ? id : 0;
}

bool OtherUsersLoggedIn()
{
    TTopFile users(QStringLiteral("program"), QStringLiteral("USERS.DAT"), -2, nullptr);
    // A file that failed to open answers false before its count is read. One record gives false,
    // two give true.
    return users.Status == 0 && users.RecordCount() > 1;
}

void HideManagerEntries(int kind, int pageCount, QTabWidget& pages, const std::function<void(int page)>& onClick,
                        QMenu& parentMenu)
{
    const int count = std::min(pageCount, pages.count());
    for (int page = 0; page < count; ++page) {
        QAction* item = parentMenu.addAction(pages.tabText(page));
        item->setCheckable(true);
        item->setChecked(pages.isTabVisible(page));
        QObject::connect(item, &QAction::triggered, &parentMenu, [onClick, page] { onClick(page); });
    }
    for (const QByteArray& payload : RestrictionPayloads(kind, PrgIni().UserNumber)) {
        const QString name = FromCp1250(payload.left(40)).trimmed();
        // This goes over the whole menu, so entries that stood there before the call are hidden by
        // name too.
        for (QAction* item : parentMenu.actions())
            if (QString(item->text()).remove(u'&') == name)
                item->setVisible(false);
        for (int page = 0; page < pages.count(); ++page)
            if (pages.tabText(page).remove(u'&') == name)
                pages.setTabVisible(page, false);
    }
}
