// "Dokumentum sablonok": the choice of a voucher template among the .docx
// files of a folder (the editor's "~" lock files left out), sorted, the
// first selected; "&Rendben" only with a selection.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class TBtnPardon;
class TBtnRendben;

class TfrmWordReport : public QDialog {
    Q_OBJECT
public:
    // folder ends with "/"; a template named by selected is selected when listed.
    explicit TfrmWordReport(const QString& folder, const QString& selected = {}, QWidget* parent = nullptr);

    QListWidget* lbSablonok;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    // The folder and the selected name; empty without a selection.
    QString SelectedFile() const;

private:
    void SelectionChanged();
    QString folder_;
};

// The templates of the folder as the dialog lists them.
QStringList WordTemplateNames(const QString& folder);
