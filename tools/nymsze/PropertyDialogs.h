// The mask editor's property dialogs: the field data sheet (non-modal, over
// the selected fields), the page data sheet of the page shown and the look
// of the page's two total rows.
#pragma once

#include <QDialog>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nymsze {

class TEditorForm;
class TMaskPanel;

// The names of the bar-code types, by their stored index.
const QStringList& BarcodeTypeNames();

class TMezoAdatForm : public QDialog {
    Q_OBJECT
public:
    explicit TMezoAdatForm(TEditorForm& editor);

    // Fills the sheet from the current field; an entry the bordered fields
    // do not share stays empty. Nothing while the refresh flag is off.
    void JellemzoShow();
    // Applies the sheet to the current and bordered fields: every entry is
    // checked first, so a bad one changes nothing. False after the message.
    bool JellemzoApp();

    QLineEdit* EdBal = nullptr;
    QLineEdit* EdFelso = nullptr;
    QLineEdit* EdHossz = nullptr;
    QLineEdit* EdMagassag = nullptr;
    QButtonGroup* RgIgazitas = nullptr;
    QCheckBox* CbNulla = nullptr;
    QComboBox* CbVonalkod = nullptr;
    QLineEdit* EdNyelv = nullptr;
    QPushButton* BtnAlkalmaz = nullptr;
    QPushButton* BtnRendben = nullptr;
    QPushButton* BtnPardon = nullptr;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEditorForm& editor_;
    bool refresh_ = true;
};

class TMaszkAdatForm : public QDialog {
    Q_OBJECT
public:
    explicit TMaszkAdatForm(TEditorForm& editor);
    // The page data sheet of the page shown; true when confirmed and applied.
    bool Execute();

    QLineEdit* EdTetelszam = nullptr;
    QLineEdit* EdSortav = nullptr;
    QComboBox* CbNyomtatas = nullptr;
    QComboBox* CbSorrend = nullptr;
    QComboBox* CbCsekk = nullptr;
    QPushButton* BtnHatter = nullptr;
    QLabel* LbHatter = nullptr;
    QPushButton* BtnRendben = nullptr;
    QPushButton* BtnPardon = nullptr;

private:
    void ChooseBackground();
    bool Apply();

    TEditorForm& editor_;
    QString background_;
};

class TSpecForm : public QDialog {
    Q_OBJECT
public:
    explicit TSpecForm(TEditorForm& editor);
    // Makes the page's two total-row boxes when it has none, then shows the dialog.
    void Execute();

    QComboBox* CbSor = nullptr;
    QLabel* PnMinta = nullptr;
    QPushButton* BtnBetu = nullptr;
    QPushButton* BtnHatter = nullptr;
    QPushButton* BtnRendben = nullptr;

private:
    TMaskPanel* Row() const;
    void ShowRow();

    TEditorForm& editor_;
};

// An entry as a whole number from low to high; empty text is no number.
std::optional<int> NumberEntry(const QString& text, int low, int high);

} // namespace nymsze
