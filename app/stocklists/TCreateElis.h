// "Raktárkeresés": writes the warehouses holding an article, or any article
// of a collector code, as the warehouse variant "Dinamikus raktárkészlet"
// (stock::WriteHeldWarehouses), for the current-stock list to offer.
#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class TCikkLista;
class TSuperIO;
class TTopMan;
class TXButton;

namespace stocklists {

class TCreateElis : public QDialog {
    Q_OBJECT
public:
    explicit TCreateElis(QWidget* owner);
    ~TCreateElis() override;

    TSuperIO* CikkIO;
    QLabel* CikkNev;
    TXButton* BtnFeldolg1;
    TXButton* BtnLista1;
    TXButton* BtnPardon1;

    // After OK: the code when the article is a stock article (kind 5),
    // respectively a collector (kind 9); eight blanks otherwise.
    QByteArray ProductCode() const;
    QByteArray GroupCode() const;

    void BtnFeldolg1Click();

protected:
    bool event(QEvent* event) override;

private:
    QByteArray CodeOfKind(uint8_t kind) const;

    TTopMan* man_;
    TCikkLista* articleList_ = nullptr;
    QByteArray chosenArticle_;
};

} // namespace stocklists
