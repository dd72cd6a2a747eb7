// The users editor (menu code "USER02"): the list of users and groups with
// new, modify, delete and password change, and the hierarchy editor of the
// memberships. Opened by the supervisor, it converts passwords still held as
// text (see ConvertClearPasswords). It works on its own handles of USERSNAM.DAT and
// USERSPER.DAT in the program folder and is freed when it is closed.
#pragma once

#include "schema/records/USERSNAM.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QMenu;
class TBtnModos;
class TBtnPardon;
class TBtnTorol;
class TBtnUj;
class TTopFile;
class TTopUsersNam;
class TUsersList;
class TXButton;
class TfrmUser2Prop;
class TfrmUserMain;

class TfrmUser2Main : public QMainWindow {
    Q_OBJECT
public:
    // Opens the two files; an open that fails raises.
    explicit TfrmUser2Main(QWidget* owner = nullptr);
    ~TfrmUser2Main() override;

    // One more than the highest id stored, 0 for an empty file.
    int32_t NextId();

    void NewEntry(uint8_t kind);
    void ModifyClick();
    void PasswordClick();
    void DeleteClick();
    void GroupingClick();

    TUsersList* List;
    TBtnUj* BtnUjFelhasznalo;
    TBtnUj* BtnUjCsoport;
    TBtnModos* BtnModosit;
    TBtnTorol* BtnTorles;
    TXButton* BtnJelszo;
    TBtnPardon* BtnPardon;
    QCheckBox* cbUsers;
    QCheckBox* cbGroups;
    QCheckBox* cbDisabled;
    QMenu* MenuFunkciok;
    TfrmUser2Prop* Properties;

private:
    void SelectionChanged();
    // Opened by the supervisor: users whose record holds its password as a
    // text get it as a hash, and a message names them.
    void ConvertClearPasswords();
    // The password of a new user, typed twice, into the record; no password,
    // two different texts or a cancel raise the message that says so.
    void AskNewPassword(schema::USERSNAM_Record& record);
    // Shows the properties until the record is saved or the user cancels;
    // a failed save shows its error and keeps what was typed.
    bool EditUntilSaved(schema::USERSNAM_Record& record,
                        const std::function<void(const schema::USERSNAM_Record&)>& save);

    std::unique_ptr<TTopUsersNam> bUsersNam;
    std::unique_ptr<TTopFile> bUsersPer;
    TfrmUserMain* hierarchy_ = nullptr;
};

// Makes the users editor with the owner's window as its owner; the caller shows it.
QWidget* CreateUsersEditor(QWidget* owner);
