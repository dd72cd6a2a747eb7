// "INTRASTAT-Export" (INTRASTA): the month's dispatches and arrivals with
// partners of other member states, checked, summed and written as the two
// CSV files of the simplified forms and two sheets. The walk runs on a
// thread of its own (its own table manager and cost engine); only its
// status text passes to the window, under a lock.
#pragma once

#include "app/tax/rules/IntrastatExport.h"

#include <QDialog>
#include <QMutex>

#include <atomic>

class QAction;
class QComboBox;
class QThread;
class QTimer;
class TBorvikaHeader;
class TProcessBar;
class TSuperIO;
class TXButton;

namespace tax {

class TfrmINTRASTAT : public QDialog {
    Q_OBJECT
public:
    explicit TfrmINTRASTAT(QWidget* owner, TIntrastatSettings settings);
    ~TfrmINTRASTAT() override;

    TBorvikaHeader* Header = nullptr;
    TSuperIO* ioUtvonal = nullptr;
    QComboBox* ioHonap = nullptr;
    TSuperIO* ioNeve = nullptr;
    TSuperIO* ioEMail = nullptr;
    TSuperIO* ioTelefon = nullptr;
    TSuperIO* ioFax = nullptr;
    TSuperIO* ioMegjegyzes = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
    TProcessBar* ProcessBar = nullptr;
    QTimer* FeldolgozasTimer = nullptr;
    QAction* MnuUgylet = nullptr;
    QAction* MnuSzallitas = nullptr;
    QAction* MnuFuvar = nullptr;
    QAction* MnuTomeg = nullptr;

    bool Running() const { return thread_ != nullptr; }
    void btnRendbenClick();
    void btnPardonClick();
    void ioUtvonalDropDownClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TIntrastatHead Head() const;
    void RunEnded(const TIntrastatResult& result, const TIntrastatHead& head);
    void SetInputsEnabled(bool enabled);

    TIntrastatSettings settings_;
    QString taxBase_, euPrefix_;
    QThread* thread_ = nullptr;
    std::atomic<bool> stop_{false};
    QMutex statusLock_;
    QString status_;
};

// Refuses the window with its message when intrastat.ini is missing.
QWidget* CreateINTRASTAT(QWidget* owner);

} // namespace tax
