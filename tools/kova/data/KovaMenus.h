// The popup menus every KOVA link label shares, and the marker combo box.
// A link's owner puts the ID of its project, area, event or user (for the
// date menu: the date edit) on the menu with SetMenuTag / SetMenuDateEdit and
// pops the menu up; an item's click hands that ID and the item's tag to the
// command the module's services installed. Window thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QIcon;
class QMenu;
class QWidget;

namespace kova::data {

// Items 1 and up, while one is left, carry the marker icons (flags[n - 1]).
void SetupMarkerCombo(QComboBox* combo, const QList<QIcon>& flags);

// What the menus' items do; an unset command makes its item do nothing.
struct TKovaMenuCommands {
    std::function<void(int projectId, int command)> ProjectCommand;
    std::function<void(int areaId, int command)> AreaCommand;
    std::function<void(int reportId)> OpenReport;
    std::function<void(int reportId)> EditReportFromPopup;
    std::function<void(int reportId)> EditReport;
    std::function<void(int userId)> SendMailToUser;
    std::function<void(int userId)> ShowActiveReports;
    std::function<void(int userId)> ShowTodayReports;
    std::function<void(QWidget* dateEdit, int command)> DateCommand;
    // True while a partner can be picked: "Ugrás az ügyfélre" is offered.
    std::function<bool()> CanSelectPartner;
};

class TKovaMenus : public QObject {
    Q_OBJECT
public:
    // The report menu's icons are the module's general icons (positions 3
    // and 14); missing ones leave the items without an icon.
    TKovaMenus(const QList<QIcon>& generalIcons, QObject* parent = nullptr);
    ~TKovaMenus() override;

    void SetCommands(TKovaMenuCommands commands);

    QMenu* PopupProject() const { return project_.get(); }
    QMenu* PopupArea() const { return area_.get(); }
    QMenu* PopupReport() const { return report_.get(); }
    QMenu* PopupUser() const { return user_.get(); }
    QMenu* PopupDate() const { return date_.get(); }

    // The ID the menu's items act on.
    static void SetMenuTag(QMenu* menu, int id);
    static int MenuTag(const QMenu* menu);
    // The date edit the date menu's items set.
    void SetMenuDateEdit(QWidget* dateEdit);

private:
    std::unique_ptr<QMenu> project_;
    std::unique_ptr<QMenu> area_;
    std::unique_ptr<QMenu> report_;
    std::unique_ptr<QMenu> user_;
    std::unique_ptr<QMenu> date_;
    QPointer<QWidget> dateEdit_;
    TKovaMenuCommands commands_;
};

} // namespace kova::data
