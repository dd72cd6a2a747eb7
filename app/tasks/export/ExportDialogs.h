// The dialogs of the word-processor documents: "Export" (the project
// export's file, styles and contents) and "Teljesítésigazolás" (the
// certificate's template and file). Their values live in the user's
// settings, section "FeladatKezelo", read when a dialog is made and written
// when it goes.
#pragma once

#include "app/tasks/offers/OfferDialogs.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TBtnPardon;
class TBtnRendben;

namespace tasks {

class TfrmPPExpt : public QDialog {
    Q_OBJECT
public:
    TfrmPPExpt(int32_t projectId, std::vector<int32_t> taskIds, TTaskPicker picker, QWidget* owner = nullptr);
    ~TfrmPPExpt() override;

    // True on OK; the task list is emptied while "&Teljes projekt" is
    // ticked (everything), else sorted.
    static bool Execute(QString& fileName, QString& headingStyle, QString& normalStyle, bool& showDescription,
                        bool& showNotes, int32_t projectId, std::vector<int32_t>& taskIds, const TTaskPicker& picker,
                        QWidget* owner = nullptr);

    // Picks the language's item in both style lists.
    void SetLanguage(int index);

    QCheckBox* cbDescription = nullptr;
    QCheckBox* cbNotes = nullptr;
    QCheckBox* cbWholeProject = nullptr;
    QPushButton* btnSelectTasks = nullptr;
    QLineEdit* edFileName = nullptr;
    QToolButton* btnFileName = nullptr;
    QComboBox* cbHeadingStyle = nullptr;
    QComboBox* cbNormalStyle = nullptr;
    QComboBox* cbLanguage = nullptr;
    TBtnRendben* btnOk = nullptr;
    TBtnPardon* btnCancel = nullptr;

private:
    int32_t projectId_;
    std::vector<int32_t> taskIds_;
    TTaskPicker picker_;
};

class TfrmAck : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAck(QWidget* owner = nullptr);
    ~TfrmAck() override;

    static bool Execute(QString& templateName, QString& fileName, QWidget* owner = nullptr);

    QLineEdit* edTemplate = nullptr;
    QToolButton* btnTemplate = nullptr;
    QLineEdit* edFileName = nullptr;
    TBtnRendben* btnOk = nullptr;
    TBtnPardon* btnCancel = nullptr;
};

} // namespace tasks
