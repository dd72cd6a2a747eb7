// "Munkalap készítése": a work sheet of a customer visit written into the
// form fields of the .docx template the MunkalapSablon setting names, saved
// as a new document in the temporary folder and opened by the desktop. The
// template's activity fields (Tev1, Tev2, ... with Menny and Me) make the
// rows of the grid; the work description starts as an event's history.
#pragma once

#include "base/report/TWordDocument.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::worksheet {

class TfrmMunkalap : public QDialog {
    Q_OBJECT
public:
    TfrmMunkalap(common::TKovaCom& com, QWidget* owner);

    // False, the message shown, when the template cannot be read: the
    // window is not shown then.
    bool TemplateReady() const { return ready_; }
    // The event's history and partner (none for -1), then the window
    // modally; true when a sheet was made.
    bool Execute(int reportId);
    void LoadReport(int reportId);
    void LoadReportPartner();
    void SetPartner(const QString& code);
    void ChoosePartner();
    void ChooseReport();
    // Writes the sheet, saves it, closes the window and opens the sheet;
    // the new file's path.
    QString MakeSheet();
    const QString& TemplatePath() const { return templatePath_; }

    QLineEdit* edCompany;
    QLineEdit* edAddress;
    QLineEdit* edDate;
    QLineEdit* edFrom;
    QLineEdit* edTo;
    QComboBox* cbWorker;
    QRadioButton* rbGeneral;
    QRadioButton* rbContract;
    QRadioButton* rbNonContract;
    QLineEdit* edReport;
    QTableWidget* sgItems;
    QTextEdit* Rich;
    QTextEdit* RichResource;

private:
    void LoadTemplate();
    void LoadTemplateRows();
    QString ReadField(const QString& name) const;
    void Run(const std::function<void()>& command);

    common::TKovaCom& com_;
    TWordDocument document_;
    QString templatePath_;
    QString partnerCode_;
    int reportId_ = 0;
    bool ready_ = false;
};

}  // namespace kova::worksheet
