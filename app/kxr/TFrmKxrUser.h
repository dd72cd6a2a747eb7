// The dialog of a command file's "showuserform": fields from a user-form
// description file (its entries of the table "KXR"), prefilled from the
// script's variables and, on "&Rendben", written back into them. The
// variable of field CCC of the dialog %NAME% is %NAME.CCC%.
#pragma once

#include <QDialog>

class TBorvikaHeader;
class TBtnPardon;
class TBtnRendben;
class TKxr;
class TUserForm;

class TFrmKxrUser : public QDialog {
    Q_OBJECT
public:
    // kxr: the interpreter whose variables the fields show and take.
    explicit TFrmKxrUser(TKxr& kxr, QWidget* parent = nullptr);

    TBorvikaHeader* BorvikaHeader1;
    TUserForm* UserForm;
    TBtnRendben* BtnRendben1;
    TBtnPardon* BtnPardon1;
    // The dialog name the script gave, written as a variable ("%ADAT%").
    QString DialogName;

    // The variable that holds the field of that code.
    QString FieldVariable(const QString& code) const;
    // Each field whose variable exists shows its value.
    void LoadVariables();

public slots:
    // Every field's text into its variable, then the dialog closes with OK.
    void BtnRendben1Click();

private:
    TKxr& kxr_;
};
