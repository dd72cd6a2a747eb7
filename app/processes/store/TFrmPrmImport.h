// "Import": an ordinary file for a registry item's attachment, taken from a
// folder where it lies or copied into the target folder; files already
// filed carry the processed mark and are listed apart.
#pragma once

#include <QDialog>
#include <QPointer>

class QFileSystemModel;
class QRadioButton;
class QTreeView;
class TSuperIO;
class TXButton;
class TfrmSFSManager;

namespace processes {

class TProcessedFilter;

class TFrmPrmImport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrmImport(QWidget* owner = nullptr);
    ~TFrmPrmImport() override;

    // The attachment chosen by "Csatol" or "Másol és csatol".
    QString ResultFile() const { return result_; }
    // The selected file's full path; empty when none is selected.
    QString SelectedFile() const;
    // The file list shows the folder of "Forrás mappa:".
    void ShowSourceFolder();

    TSuperIO* SioFrom;
    TSuperIO* SioTo;
    QTreeView* ShellListView;
    QRadioButton* RbFeldolgozando;
    QRadioButton* RbFeldolgozott;
    TXButton* XButton2;
    TXButton* XButton3;
    TXButton* BtnMasol;
    TXButton* XButton5;
    TXButton* BtnPardon1;

    void XButton2Click();
    void XButton3Click();
    void BtnMasolClick();
    void XButton5Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FolderDropDown(TSuperIO* field);
    void RbFeldolgozandoClick();
    void SioToChange();

    QFileSystemModel* files_;
    TProcessedFilter* filter_;
    QString result_;
    // The store a "Megtekint" of a store shows; made on first use.
    QPointer<TfrmSFSManager> storeWindow_;
};

} // namespace processes
