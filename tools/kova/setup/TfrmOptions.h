// "Beállítások": KOVA's settings on a copy of their record, with a preview
// of the tree's look, the six status styles, the subjects and the drop-down
// histories of four fields kept in KOVA's registry key. OK hands the record
// back; writing kova.ini is the caller's.
#pragma once

#include "tools/kova/data/KovaSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    TfrmOptions(common::TKovaCom& com, QWidget* parent);
    ~TfrmOptions() override;

    void FillFrom(const data::TKovaSettings& settings);
    data::TKovaSettings Built() const;

    // The registry value of a history combo's items.
    static QString HistoryValueName(const QString& comboName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* GeneralPage();
    QWidget* DisplayPage();
    QWidget* TextPage();
    QWidget* OtherPage();
    QWidget* NotifyPage();
    void ShowStatusStyle();
    void StoreStatusStyle();
    void UpdateSample();
    void RebuildPreview();
    void PreviewChanged();
    QStringList Subjects() const;
    void SetSubjects(QStringList subjects);
    bool AskSubject(QString& subject);
    void AddSubject();
    void ModifySubject();
    void DeleteSubject();
    void UpdateSubjectButtons();
    void CompleteHistories();
    void ReadHistories();
    void WriteHistories() noexcept;

    common::TKovaCom& com_;
    data::TKovaSettings copy_;
    bool filling_ = false;
    int statusShown_ = 0;

    QComboBox* cbServerName_;
    QComboBox* cbDataSource_;
    QComboBox* cbProgramSource_;
    QLineEdit* edMailServer_;
    QLineEdit* edSmtpPort_;
    QLineEdit* edMailBox_;
    QSpinBox* seTimeout_;
    QLineEdit* edSender_;
    QComboBox* cbMailNotify_;
    QLineEdit* edFilesFolder_;
    QLineEdit* edWorksheet_;
    QCheckBox* cbHighGroups_;
    QCheckBox* cbIndent_;
    QCheckBox* cbHorzLines_;
    QCheckBox* cbVertLines_;
    QCheckBox* cbSolidLines_;
    QComboBox* clbLineColor_;
    QComboBox* clbBackColor_;
    QCheckBox* cbHottrack_;
    QTreeWidget* tvPreview_;
    QCheckBox* cbChronological_;
    QComboBox* clbOverdue_;
    QComboBox* cbStatus_;
    QCheckBox* cbBold_;
    QCheckBox* cbItalic_;
    QCheckBox* cbUnderline_;
    QCheckBox* cbStrikeOut_;
    QComboBox* clbFontColor_;
    QLabel* lbSample_;
    QComboBox* cbFontName_;
    QLineEdit* edFontSize_;
    QLineEdit* edUrge_;
    QListWidget* lbSubjects_;
    QPushButton* btnModifySubject_;
    QPushButton* btnDeleteSubject_;
    QLineEdit* edDefaultAreas_;
    QCheckBox* cbCheckMessages_;
    QSpinBox* seCheckMinutes_;
    QLineEdit* edFieldCode_;
    QCheckBox* cbNotifyOwner_;
    QCheckBox* cbNotifyAssign_;
    QCheckBox* cbMailOnMessage_;
};

// The dialog on the module's settings; on OK they are the dialog's.
bool ExecuteOptionsDialog(common::TKovaCom& com);

}  // namespace kova::setup
