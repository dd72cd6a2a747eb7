// "Munkaszám": composes a job number segment by segment, one input per
// segment of the company's definition, each offering the values the user
// may choose (in the entry and filter modes only those some job number on
// file continues).
#pragma once

#include "app/managers/jobsegments/TMunkaszam.h"

#include <QDialog>

#include <vector>

class QAction;
class QActionGroup;
class QScrollArea;
class QVBoxLayout;
class TSuperIO;
class TTopFile;
class TXButton;

class TfrmMunkaszam : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMunkaszam(QWidget* owner = nullptr);
    ~TfrmMunkaszam() override;

    // Binds the job-number file and builds the inputs. A definition the
    // picker cannot split, or a segment type it has no input for, raises
    // EBorvikaException naming the segment.
    void SetFile(TTopFile* file);
    void SetMode(int mode);
    void SetModeMenu(bool enabled);
    void SetCode(const QString& code);
    // The composed code; in the entry mode empty unless it is on file.
    QString GetCode() const;
    // Shown modally; true when confirmed.
    bool Execute();

    int Mode() const { return mode_; }
    const std::vector<TSuperIO*>& Inputs() const { return inputs_; }

    QScrollArea* sbKomponensek = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    QAction* alFRendben = nullptr;
    QAction* alFPardon = nullptr;
    QAction* AdatbevitelTipusa = nullptr;
    QAction* Adatrogzites = nullptr;
    QAction* Szures = nullptr;
    QAction* Szerkesztes = nullptr;

private:
    void BuildInputs();
    void UpdateInputs(int from);
    void FillValueList(int index);
    void InputChange();
    void EnableConfirmByCode();
    QStringList Parts() const;

    TTopFile* file_ = nullptr;
    std::vector<TSuperIO*> inputs_;
    std::vector<int> widths_;
    QVBoxLayout* inputLayout_ = nullptr;
    int mode_ = mmEntry;
    bool updating_ = false;
};

// The picker over the job-number file in the entry mode (SelectMuszam) or
// the edit mode (SelectMuszamForEdit), starting from code; true when the
// user confirms, code then holding the composed job number.
bool SelectMuszam(TTopFile* file, QString& code, bool allowModeChange = false, QWidget* owner = nullptr);
bool SelectMuszamForEdit(TTopFile* file, QString& code, bool allowModeChange = false, QWidget* owner = nullptr);
bool SelectMuszamMode(TTopFile* file, int mode, QString& code, bool allowModeChange, QWidget* owner);
