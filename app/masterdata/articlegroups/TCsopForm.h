// "Cikkcsoport": a new article group made from the article card, a CTORZS
// record of isz 9 with its code, name and list control. The caller sets the
// caption text, the code and the article file, shows it modally and takes
// Record back whether or not it was stored.
#pragma once

#include "schema/records/CTORZS.h"

#include <QDialog>

class TBorvikaHeader;
class TSuperIO;
class TTopFile;
class TXButton;

class TCsopForm : public QDialog {
    Q_OBJECT
public:
    explicit TCsopForm(QWidget* owner);

    schema::CTORZS_Record Record{};
    // The name typed on the card, shown in the caption.
    QString CallerText;
    TTopFile* Articles = nullptr;

    TBorvikaHeader* Header = nullptr;
    TSuperIO* ckodX = nullptr;
    TSuperIO* cnevX = nullptr;
    TSuperIO* tipX = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // Kept and copied blank-padded to 8 characters into the record.
    void SetCode(const QByteArray& code);

    bool ckodXExit();
    void BtnRendbenClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QByteArray code_;
};
