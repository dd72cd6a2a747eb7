// "Dokumentum keresés": the search word, its place and the filters of the
// document search. Made once by the main window and kept, so that its boxes
// keep their values between searches; "&Rendben" copies them into Params.
#pragma once

#include "tools/kbas/search/KbaSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;

namespace kbas {

class TfrmKeys;

class TfrmFind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFind(QWidget* parent = nullptr);

    // The user and keyword files of the run and the words searched so far.
    void Prepare(TKbaFiles& files, const QStringList& history);
    TSearchParams Params;

    QTabWidget* pcFind;
    QComboBox* cmbWord;
    QComboBox* cbIn;
    QComboBox* cbFrom;
    QCheckBox* cbDatefrom;
    QDateEdit* dpFrom;
    QCheckBox* cbDateTo;
    QDateEdit* dpTo;
    QCheckBox* cbRead;
    QComboBox* cmbRead;
    QCheckBox* cbAttach;
    QComboBox* cmbAttach;
    QCheckBox* cbAdd;
    QCheckBox* cbinResult;
    QCheckBox* cbOnlySub;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* btnlist;
    TfrmKeys* Keys;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateEnabled();
    void Accept();
    void ShowKeywords();

    TKbaFiles* files_ = nullptr;
};

} // namespace kbas
