// The user or group picker "Felhasználók": the list of USERSNAM.DAT, read
// only, with "&Rendben", "&Pardon" and the read-only properties of an entry
// in its pop-up menu. It keeps its window placement. SelectUserOrGroup
// (SelectUserOrGroup.h) shows it modally.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QMenu;
class TBtnPardon;
class TBtnRendben;
class TTopUsersNam;
class TUsersList;

class TfrmSlUsersNam : public QDialog {
    Q_OBJECT
public:
    struct TSelectedEntry {
        QString Caption;
        int32_t Id = -1;
    };

    // Opens USERSNAM.DAT of the program folder; an open that fails raises.
    explicit TfrmSlUsersNam(QWidget* parent = nullptr);
    ~TfrmSlUsersNam() override;

    // 0 users only, 1 groups only, any other value both.
    void SetGroupMode(int mode);
    void SetMultiSelect(bool value);
    void SetShowSupervisor(bool value);
    void SetShowDisabled(bool value);

    // -1 and empty texts when nothing is selected; the names are trimmed.
    int32_t SelectedId() const;
    QString SelectedLogonName() const;
    QString SelectedLongName() const;
    QList<TSelectedEntry> SelectedItems() const;

    TUsersList* List;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
    QMenu* PopupMenu;

private:
    std::unique_ptr<TTopUsersNam> file_;
};
