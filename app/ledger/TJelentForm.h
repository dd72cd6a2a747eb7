// "Jelentés" (FKV26): a statement computed from one of the firm's report
// tables (.TAB in the data folder) over a list of date ranges, which can be
// saved and loaded as range lists (.TMK). The computation is
// TReportGenerator; the table is read when the run starts, with "Napló" also
// its label file (.PAR) for the journal of one range (ReportJournal).
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/ledger/ReportTable.h"

class QComboBox;
class QListWidget;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace ledger {

class TJelentForm : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TJelentForm(QWidget* owner);

    QComboBox* jelentes;
    TSuperIO* SioTol;
    TSuperIO* SioIg;
    QListWidget* datumlis;
    TXButton* BtnUj;
    TXButton* BtnTorol;
    TRadioGroup* RadioGroup;
    QComboBox* Makrok;
    TXButton* XButton1;

    // The report tables and range lists of the data folder.
    void FillLists();
    // Adds the entered range when it lies within one business year and from < to.
    void BtnUjClick();
    void BtnTorolClick();
    // The range list into a file of the data folder (".TMK" added when missing).
    bool SaveRangeList(const QString& name);
    // The ranges of a range list of the data folder in place of the list's.
    void MakrokChange(const QString& name);
    std::vector<TReportRange> Ranges() const { return ranges_; }

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    void ShowRanges();
    void jelentesChange();
    // The table's lines as text; false (shown) when it cannot be opened.
    bool ReadTableFile(const QString& name, QStringList& lines);
    // The journal's label file (.PAR) beside the table; false (shown) when it cannot be opened.
    bool ReadLabelFile(const QString& name, QStringList& lines);

    TTopMan* man_;
    QStringList fileNames_;
    std::vector<TReportRange> ranges_;
};

QWidget* CreateJelentForm(QWidget* owner);

} // namespace ledger
