// "BORVIKA Menedzser": the program's window manager and personal settings
// panel. Its first page lists the open windows as a tree (bring one to the
// front or close it) and switches company and year; its second holds the
// list settings the list and report modules read (list currency and
// language, page feed, background listing, planning vouchers) and the
// modules in use; its third shows facts about the running program. One
// instance lives from start-up to the end; F12 anywhere shows it. Its
// settings are kept in the user's registry key when it is destroyed.
#pragma once

#include "platform/MemoryStatus.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TSuperIO;
class TSysr;
class TXButton;
class TXCheckGroup;
class TXSpeedButton;

// The list currencies: the home currency, then each further currency that
// is not blank. The list languages: the language, then each further one
// that is not blank.
QStringList CurrencyChoices(const TSysr& system);
QStringList LanguageChoices(const TSysr& system);

// The maker's contact addresses on the facts page.
inline QString SupportMailAddress = QStringLiteral("tamogatas@borvika.example");
inline QString SupportWebAddress = QStringLiteral("https://www.borvika.example");

class TManagerForm : public QDialog {
    Q_OBJECT
public:
    // The tree's root stands for mainForm; the windows it owns are its branches.
    explicit TManagerForm(QWidget* mainForm);
    ~TManagerForm() override;

    // Shows the window with a fresh tree, the current form selected, the
    // first page open and the tree focused.
    void ShowManager();
    // "Lapdobás": a page feed between lists.
    bool PageFeed() const;
    // The planning-voucher box: ticked every kind, greyed only kind 14,
    // clear every kind but 14.
    bool IncludeVoucherType(int kind) const;
    int VoucherTypeState() const;
    // Fills the currency and language boxes from the system parameters
    // and selects the first of each.
    void DevUpdate();

    void RebuildTree();
    // The windows of the tree other than the main form, in tree order.
    QList<QWidget*> ListedWindows() const;
    QWidget* CurrentForm() const { return current_; }

    // The module entry is enabled and ticked.
    bool ModuleInUse(int index) const;
    // The first page's company list, company and year.
    void ShowCompanyYear(const QStringList& companies, const QString& company, const QString& year);
    QString Company() const;
    void SetCompany(const QString& company);
    QString Year() const;
    // The facts page's logged-in user.
    void SetLoggedInUser(const QString& logonName, qint32 userNumber);
    // The facts page's system name and kind.
    void SetSystemNames(const QString& name, const QString& kind);

    QTabWidget* Pages;
    QTreeWidget* Tree;
    QButtonGroup* Levels;
    TXSpeedButton* SBtnRendben;
    TXSpeedButton* SBtnKuka;
    TSuperIO* cegek;
    TSuperIO* ev;
    TXButton* btnValtas;
    QComboBox* Dev;
    QComboBox* Language;
    QCheckBox* ChkLapDob;
    QCheckBox* ChkBgList;
    QCheckBox* ChkTerv;
    QCheckBox* ChkBgSzallit;
    QLabel* Label3;
    TXCheckGroup* Modulok;
    QLabel* PrgDir;
    QLabel* FreeRes;
    QLabel* rendszernev;
    QLabel* rendszer;
    QLabel* verzio;
    QLabel* datdir;
    QLabel* UserName;
    QLabel* Label8;
    QLabel* Label13;

public slots:
    void SBtnRendbenClick();
    void SBtnKukaClick();
    void LevelClick(int tag);
    void LanguageChange();
    void Label3Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildWindowsPage();
    QWidget* BuildSettingsPage();
    QWidget* BuildFactsPage();
    void ReadSettings();
    void WriteSettings() const;
    void FillFacts();
    void ActiveFormChanged();
    void TreeChange();
    void UpdateTervCaption();
    void PublishDisplayChoice();
    void SelectCurrentNode();
    void AddWindows(QObject* owner, QTreeWidgetItem* parentNode);

    QPointer<QWidget> mainForm_;
    QPointer<QWidget> current_;
    QHash<QTreeWidgetItem*, QPointer<QWidget>> nodeForms_;
    QString loggedInUser_;
};

// The one manager window of the program; nullptr while there is none.
TManagerForm* ManagerForm();
