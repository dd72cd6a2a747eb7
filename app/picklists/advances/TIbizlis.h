// "Bizonylat lista" of advance vouchers: the partner's advance vouchers that
// the invoice being entered can still deduct, with the items and notes of
// the highlighted one. OK adds the voucher to the chosen list, which the
// list never offers again, and AppendItems turns the last chosen voucher
// into the deduction rows of the invoice.
#pragma once

#include "app/picklists/advances/AdvanceVouchers.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QPlainTextEdit;
class QTreeWidget;
class TColumnsPlacement;
class TTopMan;
class TXButton;

class TIbizlis : public QDialog {
    Q_OBJECT
public:
    explicit TIbizlis(QWidget* owner);
    ~TIbizlis() override;

    void SetHeaderFile(TTopFile* file) { headers_ = file; }
    void SetItemFile(TTopFile* file) { items_ = file; }
    void SetArticleFile(TTopFile* file) { articles_ = file; }
    // Creates the own table manager once and takes its BIZFEJ, BIZTET and
    // CTORZS.
    void OpenTopFiles();

    // kind: the type of the invoice being entered; partnerKey: 6 bytes.
    void ShowForPartner(int kind, const QByteArray& partnerKey);
    // The deduction rows of the last chosen voucher; false (and no rows)
    // when its deduction code is missing or unreadable.
    bool AppendItems(std::vector<advances::TItemImage>& list);

    // After OK, with the window.
    std::function<void(TIbizlis*)> OnChoice;
    // The sales parameters the list reads; the running program's at first.
    advances::TAdvanceParameters Parameters = advances::TAdvanceParameters::Current();

    uint8_t ExitCode = 0;
    const std::vector<advances::TVoucherKey>& Chosen() const { return chosen_; }

    QTreeWidget* Lista = nullptr;
    QTreeWidget* XLVTetel = nullptr;
    QPlainTextEdit* notesz = nullptr;
    QMenuBar* Menu = nullptr;
    TColumnsPlacement* HeaderColumns = nullptr;
    TColumnsPlacement* ItemColumns = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // Refills both lists from the files (when all three are set).
    void Refill();
    void BtnRendbenClick();
    void BtnPardonClick();

protected:
    // The highlighted row's voucher; null when none.
    const advances::TAdvanceVoucher* SelectedVoucher() const;
    advances::TAdvanceFiles Files();
    // The own table manager, made on first use.
    TTopMan& Man();
    QLayout* ButtonRow() const { return buttonRow_; }
    int kind_ = 0;

private:
    void FillHeaderList();
    void ShowSelected();

    TTopFile* headers_ = nullptr;
    TTopFile* items_ = nullptr;
    TTopFile* articles_ = nullptr;
    std::unique_ptr<TTopMan> man_;
    QByteArray partner_;
    std::vector<advances::TAdvanceVoucher> rows_;
    std::vector<advances::TVoucherKey> chosen_;
    QLayout* buttonRow_ = nullptr;
};
