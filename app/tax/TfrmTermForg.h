// The EU traffic summary of a VAT return run: the partners of one EU list
// with their amounts in thousands and the sum rows; "Nyomtat" puts it into
// a sheet.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <map>

class QTreeWidget;
class TXButton;

namespace tax {

class TfrmTermForg : public QDialog {
    Q_OBJECT
public:
    TfrmTermForg(QWidget* owner, const QString& title);
    ~TfrmTermForg() override;

    QTreeWidget* XLV = nullptr;
    TXButton* btnCancel = nullptr;
    TXButton* MnuPri = nullptr;

    void FillTermForg(const std::map<QByteArray, double>& list);
    void MnuPriClick();

private:
    QString title_;
};

} // namespace tax
