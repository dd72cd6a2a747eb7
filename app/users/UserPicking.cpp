/*
 * Lets the caller pick one user, and builds a menu of page toggles from which whatever the
 * logged-in user's restriction records name is taken away again. The two jobs share no state; the
 * second works only on the menu and tab widget handed to it.
 */
#include "app/users/UserPicking.h"

#include "app/records/users/UserRestrictions.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <cstdint>

int PickUser()
{
    int32_t id = 0;
    // An id of 0 or below counts as no choice, even when the picker itself reports success.
    return SelectUserOrGroup(id, nullptr, nullptr, 0) && id > 0 ? id : 0;
}

void HideManagerEntries(int kind, int pageCount, QTabWidget& pages, const std::function<void(int page)>& onClick,
                        QMenu& parentMenu)
{
    const int count = std::min(pageCount, pages.count());
    for (int page = 0; page < count; ++page) {
        QAction* item = parentMenu.addAction(pages.tabText(page));
        item->setCheckable(true);
        item->setChecked(pages.isTabVisible(page));
        // The lambda keeps its own copies of onClick and page, because it runs long after this
        // call has returned.
        QObject::connect(item, &QAction::triggered, &parentMenu, [onClick, page] { onClick(page); });
    }
    for (const QByteArray& payload : RestrictionPayloads(kind, PrgIni().UserNumber)) {
        // The first 40 bytes of a payload are the entry name in code page 1250, trimmed of its
        // padding.
        const QString name = FromCp1250(payload.left(40)).trimmed();
        for (QAction* item : parentMenu.actions())
            if (QString(item->text()).remove(u'&') == name)
                item->setVisible(false);
        for (int page = 0; page < pages.count(); ++page)
            if (pages.tabText(page).remove(u'&') == name)
                pages.setTabVisible(page, false);
    }
}
