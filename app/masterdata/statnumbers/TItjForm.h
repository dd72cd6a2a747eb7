// "ITJ/SZTJ": a statistical number made from the article card when the one
// typed in "TJ / SZJ:" does not exist. The dialog is accepted only when the
// record was stored, so the card never takes a number that is not there; a
// refused insert keeps the dialog open with the record file's text.
#pragma once

#include "schema/records/CTORZS.h"

#include <QDialog>

class TSuperIO;
class TTopFile;
class TXButton;

class TItjForm : public QDialog {
    Q_OBJECT
public:
    // articles: the card's working CTORZS cursor; code: the 8 bytes typed;
    // articleName: the name on the card, for the caption.
    TItjForm(QWidget* owner, TTopFile& articles, const QByteArray& code, const QString& articleName);

    schema::CTORZS_Record Record{};

    TSuperIO* ckod = nullptr;
    TSuperIO* cnev = nullptr;
    TSuperIO* tip = nullptr;
    TSuperIO* afa = nullptr;
    TSuperIO* isz = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    bool ckodExit();
    void BtnRendbenClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TTopFile& articles_;
};
