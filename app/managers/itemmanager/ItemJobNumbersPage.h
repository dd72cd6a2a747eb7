// "&Munkaszám": the article's quantities and values per job-number group of
// "Munkaszám maszk:", signed by "Főkönyvi szám:" (TMszamParam, made with
// the page and kept). Computed on every call while in front.
#pragma once

#include "app/managers/itemmanager/ItemPage.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QTreeWidget;
class TBtnRendben;

class TMszamParam : public QDialog {
    Q_OBJECT
public:
    explicit TMszamParam(QWidget* owner);

    QLineEdit* Maszk = nullptr;         // "Munkaszám maszk:", 12 characters
    QLineEdit* FokonyviSzam = nullptr;  // "Főkönyvi szám:", 8 characters
    TBtnRendben* BtnRendben = nullptr;

protected:
    // Centred on the item manager, under its caption.
    void showEvent(QShowEvent* event) override;
};

class TItemJobNumbersPage : public TItemPage {
    Q_OBJECT
public:
    TItemJobNumbersPage(const TItemManagerContext& context, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    QTreeWidget* LvMunkaszam = nullptr;
    QAction* Nyomtat = nullptr;
    QAction* Parameterek = nullptr;
    TMszamParam* Params = nullptr;

    // "Paraméterek": the dialog, then the page again.
    void ParameterekClick();

private:
    schema::CTORZS_Record article_{};
};
