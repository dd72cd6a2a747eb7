/*
 * Parses the number behind the first colon, looks it up through a table manager of its own and
 * fills a dialog from the record found.
 */
#include "app/users/StatusPanelUser.h"

#include "app/users/TfrmUser2Prop.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"

#include <QString>

#include <cstring>

void ShowStatusPanelUser(const QString& panelText, QWidget* owner)
{
    bool ok = false;
    // "Módosító: 3" gives 3; a second colon stays in the text and makes the conversion fail.
    const int32_t id = panelText.section(u':', 1).trimmed().toInt(&ok);
    if (!ok)
        return;
    TTopMan man;
    TTopUsersNam& users = *man.Usersnam();
    schema::USERSNAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    // Messages are off for this one lookup, so an unknown number stays silent; the old setting
    // returns before either exit.
    const bool shown = users.ErrorMsg;
    users.ErrorMsg = false;
    users.DataLen = sizeof record;
    const bool found = users.btrv(engine::op::kGetEqual, &record, 0, key) && users.Status == 0;
    users.ErrorMsg = shown;
    if (!found)
        return;
    TfrmUser2Prop properties(owner);
    properties.setWindowTitle(Tr(QStringLiteral("rsModosito=Módosító")));
    properties.ShowUser(record);
    properties.SetEditable(false, false);
    ShowModalScripted(&properties);
}
