// The label layouts (".scs" files) of a folder and the choice among them in
// "Cimkék"; a preview of the chosen layout shows its labels as designed.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class TBtnPardon;
class TBtnRendben;
class TXButton;

class TfrmLabelerList : public QDialog {
    Q_OBJECT
public:
    // folder ends with its delimiter; the names are listed as given, the
    // first one selected.
    TfrmLabelerList(const QString& folder, const QStringList& names, QWidget* parent = nullptr);
    ~TfrmLabelerList() override;

    QListWidget* lbLabels;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
    TXButton* BtnPreview;

    // The folder and the selected name; empty without a selection.
    QString SelectedFile() const;

private:
    void SelectionChanged();
    void PreviewClick();

    QString folder_;
};

// The layout files of the folder in name order; none for a missing folder.
QStringList LabelLayoutNames(const QString& folder);
// One layout is taken without asking; otherwise "Cimkék" asks for one. The
// full path of the layout, or an empty text when none was chosen.
QString ChooseLabelLayout(const QString& folder, QWidget* owner = nullptr);
