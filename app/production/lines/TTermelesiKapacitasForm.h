// "TermelesiKapacitasForm": the product of a capacity and how much of it the
// machine makes in one shift.
#pragma once

#include "app/picklists/common/TopSL.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

class TSuperIO;
class TTopMan;
class TXButton;

class TTermelesiKapacitasForm : public QDialog {
    Q_OBJECT
public:
    TTermelesiKapacitasForm(TTopMan& man, QWidget* owner);
    ~TTermelesiKapacitasForm() override;

    // Shows the article's name beside a valid code; clears both otherwise.
    void SetProduct(const QString& code);
    QByteArray Product() const;
    void acListaExecute();

    TSuperIO* ioTermek = nullptr;
    TSuperIO* ioKapacitas = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnLista = nullptr;
    TXButton* btnPardon = nullptr;

private:
    TTopMan& man_;
    std::unique_ptr<TCikkSegedLista> articleList_;
};
