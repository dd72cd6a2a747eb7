// GYARTSOR: the article whose production lines are composed. An article
// with a bill of materials is named, one of its variants chosen, and the
// composition window opens for that article variant.
#pragma once

#include "app/picklists/common/TopSL.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

class TSuperIO;
class TTopMan;
class TXButton;

class TfrmGyartosor01 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGyartosor01(QWidget* owner);
    ~TfrmGyartosor01() override;

    // True when the article has a bill of materials of any variant.
    bool HasBom(const QByteArray& code) const;
    // Shows the article's name, or clears the code and shows "Hibás adat!";
    // "&Rendben" follows the result.
    bool ValidateArticle();
    void acListaExecute();
    void acRendbenExecute();
    // Opens the composition window; false (its error shown) when it refuses.
    bool OpenComposition(const QByteArray& code, int variant);

    TSuperIO* ioCikk = nullptr;
    TXButton* btnLista = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;

private:
    QByteArray Code() const;

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCikkSegedLista> articleList_;
};

QWidget* CreateGyartosor(QWidget* owner);
