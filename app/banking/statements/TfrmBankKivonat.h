// "Könyveletlen kivonatok": the statements of an account's registry book
// filed as documents and not posted yet; "&Rendben" gives the chosen item's
// position.
#pragma once

#include <QDialog>

#include <cstdint>

class QTreeWidget;
class TTopFile;

class TfrmBankKivonat : public QDialog {
    Q_OBJECT
public:
    // Lists the unposted items of the account's book ("b_iktat"; book 0 without one).
    TfrmBankKivonat(QWidget* owner, TTopFile* protet, const QByteArray& account);
    ~TfrmBankKivonat() override;

    QTreeWidget* XLV = nullptr;
    // The position of the chosen process item, 0 before "&Rendben".
    int32_t Chosen() const { return chosen_; }

private:
    void BtnRendben1Click();

    int32_t chosen_ = 0;
};
